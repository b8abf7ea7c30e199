#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "tools/table/table_tool.h"

namespace oskaplot {
namespace {

namespace fs = std::filesystem;
using Outcome = TableToolArguments::Outcome;

struct SummaryArgumentCase {
    const char* name;
    QStringList arguments;  // after the program name
    Outcome outcome;
};

class SummaryArguments : public testing::TestWithParam<SummaryArgumentCase> {};

TEST_P(SummaryArguments, AcceptOnlyValidThresholds) {
    const TableToolArguments parsed =
        parseTableToolArguments(QStringList{"oskaplot-table"} + GetParam().arguments);
    EXPECT_EQ(parsed.outcome, GetParam().outcome) << parsed.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryArguments,
    testing::Values(
        SummaryArgumentCase{"Defaults", {"--summary", "s.csv", "P.dat"}, Outcome::Run},
        SummaryArgumentCase{
            "Thresholds",
            {"--summary", "s.csv", "--cup-translation-limit", "1.5", "--wear-rate-limit", ".1",
             "--inclination-zone", "35:45", "--anteversion-zone", "-5:30", "P.dat"},
            Outcome::Run},
        SummaryArgumentCase{
            "ZoneWithoutColon", {"--inclination-zone", "30-50", "P.dat"}, Outcome::Error},
        SummaryArgumentCase{
            "ZoneUpsideDown", {"--anteversion-zone", "25:5", "P.dat"}, Outcome::Error},
        SummaryArgumentCase{
            "LimitNotANumber", {"--wear-rate-limit", "fast", "P.dat"}, Outcome::Error},
        SummaryArgumentCase{"OutputDirWithSummary",
                            {"--summary", "s.csv", "--output-dir", "d", "P.dat"},
                            Outcome::Error},
        SummaryArgumentCase{"EmptySummaryName", {"--summary", "", "P.dat"}, Outcome::Error},
        SummaryArgumentCase{
            "InterpolateWithoutSummaryOrReport", {"--interpolate", "P.dat"}, Outcome::Error}),
    [](const testing::TestParamInfo<SummaryArgumentCase>& info) { return info.param.name; });

// Follow-ups: whole months above 0, strictly increasing, at least one, comma-separated.
struct FollowUpsCase {
    const char* name;
    const char* text;
    std::vector<int> months;  // empty: a usage error
};

class SummaryFollowUps : public testing::TestWithParam<FollowUpsCase> {};

TEST_P(SummaryFollowUps, AreReadOrRefused) {
    const TableToolArguments parsed = parseTableToolArguments(QStringList{
        "oskaplot-table", "--summary", "s.csv", "--follow-ups", GetParam().text, "P.dat"});
    if (GetParam().months.empty()) {
        EXPECT_EQ(parsed.outcome, Outcome::Error);
        EXPECT_NE(parsed.text.find("The follow-ups must be whole months above 0"),
                  std::string::npos)
            << parsed.text;
    } else {
        EXPECT_EQ(parsed.outcome, Outcome::Run) << parsed.text;
        EXPECT_EQ(parsed.settings.followUpMonths, GetParam().months);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryFollowUps,
    testing::Values(
        FollowUpsCase{"Default", "6,12,24,60", {6, 12, 24, 60}}, FollowUpsCase{"One", "120", {120}},
        FollowUpsCase{"Others", "3,6,36", {3, 6, 36}}, FollowUpsCase{"Empty", "", {}},
        FollowUpsCase{"Zero", "0,6", {}}, FollowUpsCase{"Repeated", "6,6", {}},
        FollowUpsCase{"Decreasing", "12,6", {}}, FollowUpsCase{"EmptyItem", "6,,12", {}},
        FollowUpsCase{"TrailingComma", "6,12,", {}}, FollowUpsCase{"Sign", "+6", {}},
        FollowUpsCase{"Negative", "-6,12", {}}, FollowUpsCase{"Fraction", "6.5", {}},
        FollowUpsCase{"Space", "6, 12", {}}, FollowUpsCase{"TooLarge", "6,99999999999", {}},
        FollowUpsCase{"Word", "six", {}}),
    [](const testing::TestParamInfo<FollowUpsCase>& info) { return info.param.name; });

// The follow-ups' window: a percentage above 0 and at most 100.
struct WindowCase {
    const char* name;
    std::vector<QString> arguments;
    std::optional<double> percent;  // empty: a usage error
};

class SummaryWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(SummaryWindow, IsReadOrRefused) {
    QStringList arguments = {"oskaplot-table"};
    for (const QString& argument : GetParam().arguments) arguments << argument;
    const TableToolArguments parsed = parseTableToolArguments(arguments << "P.dat");
    if (!GetParam().percent) {
        EXPECT_EQ(parsed.outcome, Outcome::Error);
        EXPECT_NE(parsed.text.find("window"), std::string::npos) << parsed.text;
        return;
    }
    EXPECT_EQ(parsed.outcome, Outcome::Run) << parsed.text;
    EXPECT_DOUBLE_EQ(parsed.settings.windowPercent, *GetParam().percent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryWindow,
    testing::Values(WindowCase{"Default", {"--summary", "s.csv"}, 25},
                    WindowCase{"Fraction", {"--summary", "s.csv", "--window", "12.5"}, 12.5},
                    WindowCase{"Whole", {"--report", "r.pdf", "--window", "100"}, 100},
                    WindowCase{"Zero", {"--summary", "s.csv", "--window", "0"}, std::nullopt},
                    WindowCase{"Negative", {"--summary", "s.csv", "--window", "-5"}, std::nullopt},
                    WindowCase{
                        "AboveAll", {"--summary", "s.csv", "--window", "100.5"}, std::nullopt},
                    WindowCase{"Word", {"--summary", "s.csv", "--window", "wide"}, std::nullopt},
                    WindowCase{"WithoutSummaryOrReport", {"--window", "30"}, std::nullopt}),
    [](const testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

TEST(SummaryArguments, InterpolationOnlyWhereAsked) {
    const auto ruleOf = [](QStringList arguments) {
        const TableToolArguments parsed =
            parseTableToolArguments(QStringList{"oskaplot-table"} << arguments << "P.dat");
        EXPECT_EQ(parsed.outcome, Outcome::Run) << parsed.text;
        return parsed.settings.followUpRule;
    };
    EXPECT_EQ(ruleOf({"--summary", "s.csv"}), FollowUpRule::NearestExamination);
    EXPECT_EQ(ruleOf({"--summary", "s.csv", "--interpolate"}), FollowUpRule::InterpolatedInWindow);
    EXPECT_EQ(ruleOf({"--report", "r.pdf", "--interpolate"}), FollowUpRule::InterpolatedInWindow);
}

TEST(SummaryArguments, FollowUpsDefaultToTheUsualOnes) {
    const TableToolArguments parsed =
        parseTableToolArguments(QStringList{"oskaplot-table", "--summary", "s.csv", "P.dat"});
    EXPECT_EQ(parsed.settings.followUpMonths, (std::vector<int>{6, 12, 24, 60}));
}

TEST(SummaryArguments, DefaultThresholdsAreTheLiteratureValues) {
    const TableToolArguments parsed =
        parseTableToolArguments(QStringList{"oskaplot-table", "--summary", "s.csv", "P.dat"});
    const SummaryThresholds& t = parsed.settings.thresholds;
    EXPECT_FLOAT_EQ(t.cupTranslation24Months, 1.0f);
    EXPECT_FLOAT_EQ(t.wearRate, 0.2f);
    EXPECT_FLOAT_EQ(t.inclinationMin, 30.0f);
    EXPECT_FLOAT_EQ(t.inclinationMax, 50.0f);
    EXPECT_FLOAT_EQ(t.anteversionMin, 5.0f);
    EXPECT_FLOAT_EQ(t.anteversionMax, 25.0f);
}

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs in a scratch copy of the examples so the file column holds the plain names.
class SummaryRun : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("summary-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        for (const auto& entry : fs::directory_iterator(OSKAPLOT_EXAMPLES_DIR))
            fs::copy_file(entry.path(), dir_ / entry.path().filename());
        previous_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }
    int run(QStringList arguments, char separator) {
        std::ostringstream out, err;
        const int status =
            runTableTool(QStringList{"oskaplot-table"} + arguments, separator, out, err);
        out_ = out.str();
        err_ = err.str();
        return status;
    }
    fs::path dir_, previous_;
    std::string out_, err_;
};

// The reference was written by this tool once and checked by hand: P1's cup at 24 months (730
// days, a window of 547.5 to 912.5 days) is its radiograph at 666 days, whose table-file values
// (relative to radiograph 1, all in one segment) are x -0.1927605 and y 0.3536263, a total of
// 0.4027507; the next one, at 944 days, lies outside the window. P1's head at 24 months is empty:
// its only radiograph in the window has no comparable partner. P2 has no wear and no
// inclination data, so its wear rate and inclination flag are empty; P5 (31 records) and
// truncated.dat keep their rows with the refusal message. To regenerate, from a copy of
// examples/: oskaplot-table --summary study.csv P1.dat P2.dat P5.dat P3.dat P4.dat truncated.dat
TEST_F(SummaryRun, ExamplesGiveTheCheckedReferenceWithRefusedFilesInPlace) {
    const int status = run({"--summary", "study.csv", "P1.dat", "P2.dat", "P5.dat", "P3.dat",
                            "P4.dat", "truncated.dat"},
                           '.');
    EXPECT_EQ(status, 1);  // two files refused, the summary still written
    EXPECT_EQ(out_, "study.csv\n");
    EXPECT_NE(err_.find("P5.dat: More than 30 x-rays."), std::string::npos) << err_;
    EXPECT_EQ(contentOf("study.csv"),
              contentOf(fs::path(OSKAPLOT_TEST_DATA) / "summary" / "examples.csv"));
    EXPECT_FALSE(fs::exists("P1.tab"));  // the summary replaces the table files
}

// Other follow-ups give other columns; the cup flag stays at 24 months. P1's cup at 24 months
// is 0.4027507 (see above), below the limit of 1 mm.
TEST_F(SummaryRun, OtherFollowUpsNameTheirColumns) {
    ASSERT_EQ(run({"--summary", "study.csv", "--follow-ups", "3,36", "P1.dat"}, '.'), 0);
    const std::string text = contentOf("study.csv");
    const std::string header = text.substr(0, text.find("\r\n"));
    EXPECT_NE(header.find(";head-x 3 months [mm];head-y 3 months [mm];head total 3 months [mm];"
                          "head-x 36 months [mm];"),
              std::string::npos)
        << header;
    EXPECT_NE(header.find(";cup total 36 months [mm];wear rate [mm/year];"), std::string::npos);
    EXPECT_EQ(header.find("24 months [mm]"), std::string::npos);
    const auto fields = [](const std::string& line) {
        std::vector<std::string> cells(1);
        for (const char c : line) {
            if (c == ';')
                cells.emplace_back();
            else
                cells.back().push_back(c);
        }
        return cells;
    };
    const std::vector<std::string> titles = fields(header);
    const std::vector<std::string> cells = fields(
        text.substr(header.size() + 2, text.find("\r\n", header.size() + 2) - header.size() - 2));
    ASSERT_EQ(cells.size(), titles.size());
    const auto flag = std::find(titles.begin(), titles.end(), "cup total 24 months >= 1 mm");
    ASSERT_NE(flag, titles.end());
    EXPECT_EQ(cells[static_cast<std::size_t>(flag - titles.begin())], " 0 ");
}

// P1's cup X at 12 months (365 days) within +- 50 %: its radiographs at 278 and 476 days, both
// with a comparable partner and joined, at -0.07272339 and -0.14207458 mm relative to the
// first (as the long export gives them). The nearer one by default; with --interpolate the line
// between them, 87/198 of the way. Within +- 25 % only the first lies in the window.
TEST_F(SummaryRun, InterpolateTakesTheLineBetweenTheRadiographsAroundTheFollowUp) {
    const auto cupXAt12 = [this](QStringList options) {
        EXPECT_EQ(run(QStringList{"--summary", "study.csv", "--follow-ups", "12"} + options +
                          QStringList{"P1.dat"},
                      '.'),
                  0)
            << err_;
        const std::string text = contentOf("study.csv");
        std::istringstream lines(text);
        std::string header, row;
        std::getline(lines, header);
        std::getline(lines, row);
        std::size_t column = 0;
        for (std::size_t at = 0; header.compare(at, 20, "cup-x 12 months [mm]") != 0;
             at = header.find(';', at) + 1)
            ++column;
        std::size_t at = 0;
        for (std::size_t c = 0; c < column; ++c) at = row.find(';', at) + 1;
        return std::stod(row.substr(at, row.find(';', at) - at));
    };
    EXPECT_NEAR(cupXAt12({"--window", "50"}), -0.07272339, 1e-7);
    EXPECT_NEAR(cupXAt12({"--window", "50", "--interpolate"}),
                -0.07272339 + (-0.14207458 + 0.07272339) * 87 / 198, 1e-6);
    EXPECT_NEAR(cupXAt12({"--interpolate"}), -0.07272339, 1e-7);
}

TEST_F(SummaryRun, GermanSeparatorAndAnUnwritableSummaryKeepsThePreviousFile) {
    ASSERT_EQ(run({"--summary", "study.csv", "P1.dat"}, ','), 0);
    const std::string previous = contentOf("study.csv");
    EXPECT_NE(previous.find(" 0,4027507 "), std::string::npos);
    // A directory where the temporary file would go cannot hold it: nothing is replaced.
    EXPECT_EQ(run({"--summary", "missing/study.csv", "P1.dat"}, ','), 1);
    EXPECT_NE(err_.find("missing/study.csv"), std::string::npos) << err_;
    EXPECT_EQ(contentOf("study.csv"), previous);
}

// One file named three times (another spelling, a link) keeps a row per argument, but its
// numbers stand in the first row only: a spreadsheet's mean of a column counts the hip once.
TEST_F(SummaryRun, AFileNamedAgainIsARowWithoutNumbers) {
    fs::create_symlink("P1.dat", "link.dat");
    EXPECT_EQ(run({"--summary", "study.csv", "P1.dat", "./P1.dat", "link.dat"}, '.'), 1);
    std::vector<std::string> rows;
    const std::string text = contentOf("study.csv");
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        rows.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(rows.size(), 4u);  // the header and one row per argument
    const std::string first = rows[1].substr(0, rows[1].find(';'));
    EXPECT_EQ(first, "P1.dat");
    for (const std::size_t r : {2u, 3u}) {
        EXPECT_NE(rows[r].find("the same file as P1.dat, given before it"), std::string::npos)
            << rows[r];
        // Nothing but the file and the message: no patient, no number.
        const std::size_t from = rows[r].find(';'), to = rows[r].rfind(';');
        EXPECT_EQ(rows[r].substr(from, to - from).find_first_not_of(';'), std::string::npos)
            << rows[r];
    }
    EXPECT_NE(err_.find("./P1.dat: the same file as P1.dat"), std::string::npos) << err_;
    EXPECT_NE(err_.find("link.dat: the same file as P1.dat"), std::string::npos) << err_;
}

}  // namespace
}  // namespace oskaplot
