/*
 * Checks which output paths a run may write to, using OutputPlaces on a real directory full of
 * links, a fifo and data files. Each case is a list of claims made one after the other on a single
 * OutputPlaces object, so an earlier allowed claim can make a later one Taken. The fixture changes
 * the working directory to its scratch directory, because the data files and most outputs are
 * spelled relative to it.
 */
#include "core/output/output_place.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace oskaplot {
namespace {

namespace fs = std::filesystem;
using Kind = OutputVerdict::Kind;

struct Claim {
    const char* output;  // relative to the run's directory; "$PWD/" spells it absolute
    int owner;           // index of the data file that writes it, or -1 for the summary
    Kind expected;
};

// The order of the claims matters: P1.tab is allowed for owner 0, and the same file is then Taken
// for owner 1.
struct PlaceCase {
    const char* name;
    std::vector<Claim> claims;  // in the order of the run
};

// GoogleTest finds this overload through the argument's namespace and shows the case by its name
// instead of dumping its bytes.
void PrintTo(const PlaceCase& place, std::ostream* out) {
    *out << place.name;
}

// A directory with the run's data files P1.dat and P2.dat (also given as ./P1.dat), an earlier
// table, and things an output must not replace.
class OutputPlace : public ::testing::TestWithParam<PlaceCase> {
protected:
    void SetUp() override {
        // The process id alone is enough here, since the tests of one process run in turn and each
        // starts by removing what is left under this name.
        dir_ = fs::temp_directory_path() / ("oskaplot-place-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "dir.tab");
        // Remembered before the change of directory, so that TearDown can restore it for the tests
        // that follow.
        previous_ = fs::current_path();
        fs::current_path(dir_);
        for (const char* name : {"P1.dat", "P2.dat", "old.tab"}) std::ofstream(name) << name;
        ASSERT_EQ(::mkfifo("fifo.tab", 0600), 0);
        fs::create_symlink("P1.dat", "a.tab");
        // The link and old.tab are one file under two names, so claiming both for different owners
        // must end in Taken.
        fs::create_symlink("old.tab", "oldlink.tab");
        // A link to the directory itself, so that here/P1.tab and P1.tab are the same place even
        // before that file exists.
        fs::create_symlink(".", "here");
        // A hard link has no target path to follow. Its tie to P2.dat shows only in the identity
        // of the file, not in its name.
        fs::create_hard_link("P2.dat", "hard.tab");
    }
    void TearDown() override {
        // Leaves the directory before deleting it, so that the process is not left with a working
        // directory that no longer exists.
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }
    fs::path dir_, previous_;
};

TEST_P(OutputPlace, IsGivenOnlyWhereNothingOfTheRunIsLost) {
    // Index 2 is the first data file again under another spelling. Owners 0 and 2 therefore count
    // as one, and both may claim P1.tab.
    OutputPlaces places({"P1.dat", "P2.dat", "./P1.dat"});
    for (const Claim& claim : GetParam().claims) {
        std::string output = claim.output;
        // Five characters are dropped, the length of "$PWD/": "$PWD/P1.tab" becomes the scratch
        // directory joined with P1.tab.
        if (output.rfind("$PWD/", 0) == 0) output = (dir_ / output.substr(5)).string();
        const OutputOwner owner = claim.owner < 0 ? OutputOwner{"the summary", std::nullopt}
                                                  : places.dataFileOwner(claim.owner);
        const OutputVerdict verdict = places.claim(output, owner);
        EXPECT_EQ(verdict.kind, claim.expected) << output << ": " << verdict.reason;
        // A verdict carries a reason exactly when it refuses, so a caller can rely on having a
        // text to show.
        EXPECT_EQ(verdict.allowed(), verdict.reason.empty()) << output;
    }
    // Nothing was written or changed by deciding.
    EXPECT_TRUE(fs::is_fifo("fifo.tab"));
    EXPECT_TRUE(fs::is_symlink("a.tab"));
}

// In the last case the refused fifo.tab must not use up owner 0's claim: the same owner is still
// allowed P1.tab afterwards.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputPlace,
    ::testing::Values(PlaceCase{"NewAndEarlierFiles",
                                {{"P1.tab", 0, Kind::Allowed},
                                 {"old.tab", 1, Kind::Allowed},
                                 {"summary.csv", -1, Kind::Allowed}}},
                      PlaceCase{"FifoAndDirectory",
                                {{"fifo.tab", 0, Kind::NotRegularFile},
                                 {"dir.tab", 1, Kind::NotRegularFile}}},
                      PlaceCase{"DataFileThroughALinkOrAHardLink",
                                {{"a.tab", 0, Kind::DataFile}, {"hard.tab", 0, Kind::DataFile}}},
                      PlaceCase{"DataFileItselfOrAnyDataFileName",
                                {{"P2.dat", -1, Kind::DataFile},
                                 {"./P1.dat", -1, Kind::DataFile},
                                 {"other.DAT", -1, Kind::DataFile}}},
                      PlaceCase{"SameNewFileSpelledAbsolute",
                                {{"P1.tab", 0, Kind::Allowed}, {"$PWD/P1.tab", 1, Kind::Taken}}},
                      PlaceCase{"SameNewFileThroughALinkToTheDirectory",
                                {{"P1.tab", 0, Kind::Allowed}, {"here/P1.tab", 1, Kind::Taken}}},
                      PlaceCase{"SameExistingFileThroughALink",
                                {{"oldlink.tab", 0, Kind::Allowed}, {"old.tab", -1, Kind::Taken}}},
                      PlaceCase{"SameDataFileUnderTwoSpellingsMayWriteItsTableTwice",
                                {{"P1.tab", 0, Kind::Allowed}, {"./P1.tab", 2, Kind::Allowed}}},
                      PlaceCase{"RefusedClaimTakesNoPlace",
                                {{"fifo.tab", 0, Kind::NotRegularFile},
                                 {"P2.tab", 1, Kind::Allowed},
                                 {"P1.tab", 0, Kind::Allowed}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace oskaplot
