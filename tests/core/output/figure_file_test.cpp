/*
 * Exercises writeFigureFile against real files in a scratch directory. The fixture gives each test
 * a fresh directory holding a small data file, P1.dat. One test checks that an existing figure is
 * replaced completely. The parameterized test lets its case put an obstacle in place, asks for a
 * figure there, and expects a refusal that names the path and reason while the data file keeps its
 * bytes.
 */
#include "core/output/figure_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/core/output/file_contents.h"

namespace oskaplot {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using test::contentOf;
using test::writePlain;

class FigureFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test processes running side by side apart, and the test name does
        // the same for tests within one process.
        dir_ = fs::temp_directory_path() /
               ("oskaplot-figure-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        // For a parameterized test the name contains a slash, as in
        // "NamesThePathAndTouchesNothing/AFifo", so more than one directory level may have to be
        // made.
        fs::create_directories(dir_);
        writePlain(dataFile(), "data");
    }
    void TearDown() override {
        // With an error code, remove_all reports a failed removal there instead of throwing out of
        // the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string dataFile() const { return (dir_ / "P1.dat").string(); }
    fs::path dir_;
};

TEST_F(FigureFile, ReplacesAnOlderFigureWhole) {
    const fs::path target = dir_ / "P1-graphics-wear.svg";
    writePlain(target, "older");
    EXPECT_TRUE(writeFigureFile(dataFile(), target, "<svg/>").ok);
    EXPECT_EQ(contentOf(target), "<svg/>");
}

struct RefusalCase {
    const char* name;
    // Sets up the obstacle and returns the target path. It is called from the test body, after
    // SetUp has made the directory and P1.dat.
    std::function<fs::path(const fs::path& dir)> arrange;
    const char* reason;
};

class FigureFileRefusal : public FigureFile, public ::testing::WithParamInterface<RefusalCase> {};

// The message names the path and the reason; the data file and whatever was there stay.
TEST_P(FigureFileRefusal, NamesThePathAndTouchesNothing) {
    const fs::path target = GetParam().arrange(dir_);
    const FileWriteResult result = writeFigureFile(dataFile(), target, "<svg/>");
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.message, HasSubstr(target.string()));
    EXPECT_THAT(result.message, HasSubstr(GetParam().reason));
    EXPECT_EQ(contentOf(dataFile()), "data");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FigureFileRefusal,
    ::testing::Values(
        RefusalCase{"TheDataFile", [](const fs::path& dir) { return dir / "P1.dat"; },
                    "would replace the data file"},
        RefusalCase{"ANameOfADataFile", [](const fs::path& dir) { return dir / "new.DAT"; },
                    "name of a data file"},
        RefusalCase{"ALinkToTheDataFile",
                    [](const fs::path& dir) {
                        // A relative link target resolves from the link's own directory, so this
                        // reaches the fixture's P1.dat whatever the working directory is.
                        fs::create_symlink("P1.dat", dir / "P1-table-table.svg");
                        return dir / "P1-table-table.svg";
                    },
                    "would replace the data file"},
        RefusalCase{"ADirectory",
                    [](const fs::path& dir) {
                        fs::create_directory(dir / "P1-kineplot-path.svg");
                        return dir / "P1-kineplot-path.svg";
                    },
                    "it is a directory"},
        RefusalCase{"AFifo",
                    [](const fs::path& dir) {
                        // Opening a fifo for writing normally blocks until a reader opens it, so
                        // this case can finish only if the refusal comes before such an open.
                        mkfifo((dir / "P1-kineplot-path.pdf").c_str(), 0600);
                        return dir / "P1-kineplot-path.pdf";
                    },
                    "not a regular file"},
        RefusalCase{"AMissingDirectory",
                    [](const fs::path& dir) { return dir / "missing" / "P1-table-table.svg"; },
                    "No such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace oskaplot
