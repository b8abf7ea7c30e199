// Reading a directory for the lists: what counts as a directory, hidden entries, name order and
// the patterns of the file list.
#include "core/data/directory_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

namespace oskaplot {
namespace {

namespace fs = std::filesystem;

using Names = std::vector<std::string>;

class DirectoryListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/oskaplot-listing-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void touch(const std::string& name) { std::ofstream(root_ / name) << "x"; }

    fs::path root_;
};

// Links count as what they name; a dead link, a FIFO and a link to a device are no directories
// (the load refuses them with a message, so the file list shows them).
TEST_F(DirectoryListingTest, SortsEntriesIntoDirectoriesAndOthers) {
    touch("b.dat");
    touch("\xFC.dat");  // a Windows-1252 name stays its bytes
    fs::create_directory(root_ / "sub");
    fs::create_directory(root_ / ".hidden directory");
    touch(".hidden.dat");
    ASSERT_EQ(::mkfifo((root_ / "fifo.dat").c_str(), 0644), 0);
    fs::create_directory_symlink(root_ / "sub", root_ / "link to sub");
    fs::create_symlink("/dev/zero", root_ / "zero.dat");
    fs::create_symlink(root_ / "missing", root_ / "dead.dat");

    const DirectoryListing listing = listDirectory(root_);
    EXPECT_TRUE(listing.readable);
    EXPECT_EQ(listing.directories, (Names{"link to sub", "sub"}));
    EXPECT_EQ(listing.others, (Names{"b.dat", "dead.dat", "fifo.dat", "zero.dat", "\xFC.dat"}));
}

TEST_F(DirectoryListingTest, MissingDirectoryIsNotReadable) {
    const DirectoryListing listing = listDirectory(root_ / "missing");
    EXPECT_FALSE(listing.readable);
    EXPECT_TRUE(listing.directories.empty() && listing.others.empty());
}

// Letters in any case together, ties by their bytes, longer after its prefix, bytes above ASCII
// after it; names alike in their first 16 letters ordered by the rest; the same order whatever
// order the directory gives.
TEST_F(DirectoryListingTest, SortsByNameInAnyCase) {
    const Names sorted{"_x",
                       "a",
                       "A1.dat",
                       "a1.dat",
                       "a2.DAT",
                       "B.dat",
                       "b.dat",
                       "bb",
                       "patient-series-1",
                       "Patient-Series-1.dat",
                       "patient-series-1.dat",
                       "patient-series-10.dat",
                       "patient-series-2.dat",
                       "Z",
                       "z1",
                       "\xC3\xBC"};
    Names shuffled = sorted;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    for (const std::string& name : shuffled) touch(name);
    EXPECT_EQ(listDirectory(root_).others, sorted);
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        EXPECT_TRUE(nameLess(sorted[i - 1], sorted[i])) << sorted[i - 1] << " " << sorted[i];
        EXPECT_FALSE(nameLess(sorted[i], sorted[i - 1])) << sorted[i] << " " << sorted[i - 1];
    }
}

struct PatternCase {
    const char* name;
    const char* patterns;
    bool matches;
};

class PatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternTest, Matches) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(matchesPattern(c.name, c.patterns), c.matches) << c.name << " ~ " << c.patterns;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, PatternTest,
    ::testing::Values(
        PatternCase{"P1.dat", "*.dat", true}, PatternCase{"P1.DAT", "*.dat", true},
        PatternCase{"p1.Dat", "*.DAT", true}, PatternCase{".dat", "*.dat", true},
        PatternCase{"P1.dat.bak", "*.dat", false}, PatternCase{"P1.tab", "*.dat", false},
        PatternCase{"dat", "*.dat", false}, PatternCase{"a.dat.dat", "*.dat", true},
        PatternCase{"M\xFCller.dat", "*.dat", true}, PatternCase{"x.txt", "*.dat;*.txt", true},
        PatternCase{"P1.dat", "*.txt;p1.*", true}, PatternCase{"P12.dat", "P?.dat", false},
        PatternCase{"P1.dat", "P?.dat", true}, PatternCase{"P1.dat", "", false},
        PatternCase{"P1.dat", ";;", false}, PatternCase{"abcabd", "*ab*d", true},
        PatternCase{"abcabe", "*ab*d", false}));

}  // namespace
}  // namespace oskaplot
