/*
 * Checks reading a file into memory up to a byte limit, and the refusal of what is not a regular
 * file. The fixture gives each of its tests a temporary directory in which files, links and FIFOs
 * are made; one test reads from /proc instead. `readInputFile` answers with either the bytes and a
 * truncation flag or an error text. The last test applies the same limit to bytes already in
 * memory.
 */
#include "core/data/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace oskaplot {
namespace {

namespace fs = std::filesystem;

class InputFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs apart. The name of a parameterised
        // test holds a slash, as in "IsRefusedWithItsReason/Fifo", so two levels may have to be
        // made; hence `create_directories`.
        directory_ = fs::temp_directory_path() /
                     ("input-file-test-" + std::to_string(::getpid()) + "-" +
                      testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(directory_);
    }
    // `remove_all` does not follow symbolic links, so the links to devices go and their targets
    // stay.
    void TearDown() override { fs::remove_all(directory_); }

    std::string path(const std::string& name) const { return (directory_ / name).string(); }
    std::string written(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the path is handed on. Binary mode keeps "\r\n" as given.
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }

    fs::path directory_;
};

TEST_F(InputFileTest, RegularFileIsReadWhole) {
    const FileBytes file = readInputFile(written("P1.dat", "\"a\",\"b\"\r\n"), 100);
    ASSERT_TRUE(file.bytes) << file.error;
    EXPECT_EQ(*file.bytes, "\"a\",\"b\"\r\n");
    EXPECT_FALSE(file.truncated);
}

// The limit itself still fits: 10 bytes of 10 are whole, while 11 are cut to 10 and flagged.
TEST_F(InputFileTest, FileAtTheLimitIsWholeAndOneBytePastIsCut) {
    const FileBytes atLimit = readInputFile(written("at.dat", std::string(10, 'x')), 10);
    ASSERT_TRUE(atLimit.bytes);
    EXPECT_EQ(atLimit.bytes->size(), 10u);
    EXPECT_FALSE(atLimit.truncated);
    const FileBytes past = readInputFile(written("past.dat", std::string(11, 'x')), 10);
    ASSERT_TRUE(past.bytes);
    EXPECT_EQ(*past.bytes, std::string(10, 'x'));
    EXPECT_TRUE(past.truncated);
}

// A sparse file claims gigabytes; only the limit's worth is read.
TEST_F(InputFileTest, HugeSparseFileCostsOnlyTheLimit) {
    const std::string sparse = path("sparse.dat");
    const int fd = ::open(sparse.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // `ftruncate` sets the size to 2 GiB without writing data. The `off_t` keeps the shift out of
    // `int`, where 2 << 30 would overflow.
    ASSERT_EQ(::ftruncate(fd, off_t{2} << 30), 0);
    ::close(fd);
    const FileBytes file = readInputFile(sparse, kDataFileByteLimit);
    ASSERT_TRUE(file.bytes);
    EXPECT_EQ(file.bytes->size(), kDataFileByteLimit);
    EXPECT_TRUE(file.truncated);
}

// A file may hold more than its size said when it was opened (it grew, or the kernel makes its
// text only when read, as in /proc, where the size is 0): it is read to its end all the same.
TEST_F(InputFileTest, FileLongerThanItsReportedSizeIsReadToItsEnd) {
    const std::string status = "/proc/self/status";
    struct stat info {};
    // The test means something only where the size reads as 0, so other systems skip it rather
    // than fail.
    if (::stat(status.c_str(), &info) != 0 || info.st_size != 0)
        GTEST_SKIP() << "no /proc file that reports size 0 here";
    const FileBytes file = readInputFile(status, kDataFileByteLimit);
    ASSERT_TRUE(file.bytes) << file.error;
    EXPECT_NE(file.bytes->find("Name:"), std::string::npos);
    EXPECT_NE(file.bytes->find("Pid:"), std::string::npos);
}

struct RefusedCase {
    const char* name;
    // A function rather than a path, because the table is built before any fixture has made its
    // directory.
    std::function<std::string(InputFileTest&)> make;  // gives the path to read
    const char* error;
};

// The helpers are public so that the lambdas of the table can call them. The cast there from
// `InputFileTest` holds because `make` is called only from the test below, with a `RefusedInput`.
class RefusedInput : public InputFileTest, public testing::WithParamInterface<RefusedCase> {
public:
    std::string fifo() {
        const std::string p = path("fifo.dat");
        // EXPECT, since the fatal ASSERT macros work only in functions that return void.
        EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
        return p;
    }
    std::string linkTo(const char* target) {
        const std::string p = path("link.dat");
        fs::create_symlink(target, p);
        return p;
    }
    std::string directory() {
        fs::create_directory(path("dir.dat"));
        return path("dir.dat");
    }
    std::string missing() { return path("missing.dat"); }
};

// Opening must return at once: a FIFO without a writer or a device would otherwise block the
// caller or never end.
TEST_P(RefusedInput, IsRefusedWithItsReason) {
    const FileBytes file = readInputFile(GetParam().make(*this), kDataFileByteLimit);
    EXPECT_FALSE(file.bytes);
    EXPECT_EQ(file.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedInput,
    testing::Values(
        RefusedCase{"Fifo", [](InputFileTest& t) { return static_cast<RefusedInput&>(t).fifo(); },
                    "not a regular file"},
        RefusedCase{
            "LinkToDevZero",
            [](InputFileTest& t) { return static_cast<RefusedInput&>(t).linkTo("/dev/zero"); },
            "not a regular file"},
        RefusedCase{
            "LinkToDevUrandom",
            [](InputFileTest& t) { return static_cast<RefusedInput&>(t).linkTo("/dev/urandom"); },
            "not a regular file"},
        RefusedCase{"Directory",
                    [](InputFileTest& t) { return static_cast<RefusedInput&>(t).directory(); },
                    "not a regular file"},
        RefusedCase{"Missing",
                    [](InputFileTest& t) { return static_cast<RefusedInput&>(t).missing(); },
                    "No such file or directory"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(InputFileLimit, BytesInMemoryAreCutTheSameWay) {
    const FileBytes cut = limitedTo("abcdef", 4);
    EXPECT_EQ(*cut.bytes, "abcd");
    EXPECT_TRUE(cut.truncated);
    EXPECT_FALSE(limitedTo("abcd", 4).truncated);
}

}  // namespace
}  // namespace oskaplot
