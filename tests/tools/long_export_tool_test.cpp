// --long through the built tool: the file read back as CSV, and the places it must not go.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/csv_records.h"

namespace {

namespace fs = std::filesystem;

using oskaplot::test::parseCsv;
using oskaplot::test::Row;

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ToolRun {
    int exitCode = -1;
    std::string out, err;
};

class LongExportRun : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("long-export-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "group, one");
        fs::create_directories(dir_ / "two");
        const fs::path examples(OSKAPLOT_EXAMPLES_DIR);
        fs::copy_file(examples / "P1.dat", dir_ / "group, one" / kQuotedName);
        fs::copy_file(examples / "P4.dat", dir_ / "two" / "P4.dat");
        fs::copy_file(examples / "truncated.dat", dir_ / "two" / "truncated.dat");
        writeFirstRadiographMoved(examples / "P1.dat", dir_ / "two" / "moved.dat");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // P1 with the comparability grid of its first radiograph far off: that radiograph has no
    // comparable partner in any series, so each series' baseline is the second.
    static void writeFirstRadiographMoved(const fs::path& from, const fs::path& to) {
        std::string text = contentOf(from);
        for (const char* line : {"\"Y1\",", "\"X1\","}) {
            const std::size_t at = text.find(line);
            ASSERT_NE(at, std::string::npos);
            const std::size_t end = text.find_first_of("\r\n", at);
            std::string row = text.substr(at, end - at);
            // A 2 before each distance: "12.24" becomes "212.24".
            for (std::size_t k = 0; (k = row.find(',', k)) != std::string::npos; ++k)
                if (k + 1 < row.size() && row[k + 1] >= '0' && row[k + 1] <= '9')
                    row.replace(k + 1, 0, "2"), k += 1;
            text.replace(at, end - at, row);
        }
        std::ofstream(to, std::ios::binary) << text;
    }

    ToolRun run(const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(QString::fromStdString(dir_.string()));
        process.start(QStringLiteral(OSKAPLOT_TABLE_TOOL), arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    static constexpr const char* kQuotedName = "Hip \"A\", left.dat";
    fs::path dir_;
};

// The rows of one file and series, by radiograph, as maps from column name to cell.
using Cells = std::map<std::string, std::string>;
std::vector<Cells> rowsOf(const std::vector<Row>& rows, const std::string& file,
                          const std::string& series) {
    std::vector<Cells> result;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (rows[i][0] != file || rows[i][5] != series) continue;
        Cells cells;
        for (std::size_t c = 0; c < rows[0].size(); ++c) cells[rows[0][c]] = rows[i][c];
        result.push_back(cells);
    }
    return result;
}

TEST_F(LongExportRun, ReadsBackAsOneRowPerHipSeriesAndRadiograph) {
    const std::string quoted = std::string("group, one/") + kQuotedName;
    const ToolRun result = run({"--long", "long.csv", QString::fromStdString(quoted), "two/P4.dat",
                                "two/moved.dat", "two/truncated.dat", "two/P4.dat"});
    EXPECT_EQ(result.exitCode, 1) << result.err;  // truncated.dat refused, P4 named twice
    EXPECT_EQ(result.out, "long.csv\n");
    EXPECT_NE(result.err.find("two/truncated.dat: "), std::string::npos) << result.err;
    const std::string text = contentOf(dir_ / "long.csv");
    // The name is kept literally, quoted as CSV quotes it.
    EXPECT_NE(text.find("\"group, one/Hip \"\"A\"\", left.dat\",\"group, one\",1,"),
              std::string::npos);
    const std::vector<Row> rows = parseCsv(text);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (Row{"file", "group", "radiograph", "date", "months", "series", "value",
                            "relative", "has_partner", "joined", "excluded"}));
    // P1 has 12 radiographs, P4 5 (its second naming gives none), truncated.dat none.
    EXPECT_EQ(rows.size(), 1u + (12 + 5 + 12) * 8);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), rows[0].size()) << i;
        const Row& r = rows[i];
        EXPECT_EQ(r[7].empty(), r[9] == "0" || r[6].empty()) << "row " << i;
        EXPECT_EQ(r[8] == "1", r[10] == "0") << "row " << i;
        EXPECT_EQ(r[3].size(), 10u) << r[3];  // yyyy-mm-dd
        EXPECT_EQ(r[4].find(','), std::string::npos);
    }
    const std::vector<Cells> p1 = rowsOf(rows, quoted, "cup_y");
    ASSERT_EQ(p1.size(), 12u);
    EXPECT_EQ(p1[0].at("date"), "1994-06-15");
    EXPECT_EQ(p1[0].at("months"), "0.0000");
    EXPECT_EQ(p1[0].at("relative"), "0");
    EXPECT_EQ(rowsOf(rows, "two/P4.dat", "head_x")[0].at("group"), "two");

    // The moved grid leaves radiograph 1 without a partner: the baseline is radiograph 2.
    for (const char* series : {"head_x", "head_y", "cup_x", "cup_y", "inclination"}) {
        const std::vector<Cells> moved = rowsOf(rows, "two/moved.dat", series);
        ASSERT_EQ(moved.size(), 12u) << series;
        EXPECT_EQ(moved[0].at("has_partner"), "0") << series;
        EXPECT_EQ(moved[0].at("excluded"), "1") << series;
        EXPECT_EQ(moved[0].at("joined"), "0") << series;
        EXPECT_EQ(moved[0].at("relative"), "") << series;
        EXPECT_EQ(moved[1].at("joined"), "1") << series;
        EXPECT_EQ(moved[1].at("relative"), "0") << series;
        EXPECT_NE(moved[0].at("value"), "") << series;  // analysed, only not joined
    }
}

TEST_F(LongExportRun, GroupByNoneIsOneGroup) {
    const ToolRun result = run({"--long", "long.csv", "--group-by", "none", "two/P4.dat"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<Row> rows = parseCsv(contentOf(dir_ / "long.csv"));
    ASSERT_EQ(rows.size(), 1u + 5 * 8);
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i][1], "all hips");
}

// A line feed or ESC in a name is written as its escape, as every output of the tool shows it,
// so that each record stays one line for line-reading tools; the other characters stay.
TEST_F(LongExportRun, ControlCharactersInANameAreEscaped) {
    fs::copy_file(dir_ / "two" / "P4.dat", dir_ / "two" / "new\nline\x1b\xC3\xA9.dat");
    const ToolRun result = run({"--long", "long.csv", "two/new\nline\x1b\xC3\xA9.dat"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string text = contentOf(dir_ / "long.csv");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 5 * 8);
    const std::vector<Row> rows = parseCsv(text);
    ASSERT_EQ(rows.size(), 1u + 5 * 8);
    EXPECT_EQ(rows[1][0], "two/new\\x0aline\\x1b\xC3\xA9.dat");
}

// Places the export must not go, and options it does not go with; nothing is written there.
struct RefusalCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* unchanged;  // a file that must keep its content, or nullptr
};

class LongExportRefusal : public LongExportRun, public testing::WithParamInterface<RefusalCase> {};

TEST_P(LongExportRefusal, WritesNothing) {
    std::string before;
    if (GetParam().unchanged) before = contentOf(dir_ / GetParam().unchanged);
    const ToolRun result = run(GetParam().arguments);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(result.err.empty());
    if (GetParam().unchanged) {
        EXPECT_EQ(contentOf(dir_ / GetParam().unchanged), before);
    }
    EXPECT_FALSE(fs::exists(dir_ / "new.dat"));
    EXPECT_FALSE(fs::exists(dir_ / "long.csv"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongExportRefusal,
    testing::Values(
        RefusalCase{"DataFileOfTheRun", {"--long", "two/P4.dat", "two/P4.dat"}, 2, "two/P4.dat"},
        RefusalCase{
            "DataFileNotOfTheRun", {"--long", "two/moved.dat", "two/P4.dat"}, 2, "two/moved.dat"},
        RefusalCase{"NewDatName", {"--long", "new.dat", "two/P4.dat"}, 2, nullptr},
        RefusalCase{"Directory", {"--long", "two", "two/P4.dat"}, 1, nullptr},
        RefusalCase{
            "WithSummary", {"--long", "long.csv", "--summary", "s.csv", "two/P4.dat"}, 2, nullptr},
        RefusalCase{
            "WithReport", {"--long", "long.csv", "--report", "r.pdf", "two/P4.dat"}, 2, nullptr},
        RefusalCase{"WithOutputDir",
                    {"--output-dir", "two", "--long", "long.csv", "two/P4.dat"},
                    2,
                    nullptr},
        RefusalCase{"EmptyName", {"--long", "", "two/P4.dat"}, 2, nullptr}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

}  // namespace
