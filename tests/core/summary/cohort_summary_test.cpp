#include "core/summary/cohort_summary.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>

#include <cmath>
#include <sstream>
#include <vector>

namespace oskaplot {
namespace {

// An evaluation whose analysed values are given directly: times in days and one value per
// radiograph.
class SummaryFixture : public testing::Test {
protected:
    Evaluation data;

    void setTimes(const std::vector<float>& days) {
        data.file.radiographCount = static_cast<int16_t>(days.size());
        for (std::size_t i = 0; i < days.size(); ++i)
            data.file.timeDays[static_cast<int>(i) + 1] = days[i];
    }
    // Values and flags of one series; the last flag is always 1, as the analysis sets it.
    static void setSeries(SeriesAnalysis& s, const std::vector<float>& values,
                          const std::vector<int16_t>& flags) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            s.value[static_cast<int>(i) + 1] = values[i];
            s.disconnected[static_cast<int>(i) + 1] = flags[i];
        }
    }
};

TEST_F(SummaryFixture, MigrationAtAndBetweenRadiographsRelativeToTheFirst) {
    setTimes({0, 182.5f, 365, 730});
    setSeries(data.analysis.cupX, {10, 10.5f, 11, 13}, {0, 0, 0, 1});
    EXPECT_FLOAT_EQ(*migrationAt(data, data.analysis.cupX, 182.5), 0.5f);   // exactly at 6 months
    EXPECT_FLOAT_EQ(*migrationAt(data, data.analysis.cupX, 547.5), 2.0f);   // halfway 12 -> 24
    EXPECT_FLOAT_EQ(*migrationAt(data, data.analysis.cupX, 730), 3.0f);     // the last radiograph
    EXPECT_FALSE(migrationAt(data, data.analysis.cupX, 1825).has_value());  // past the last
}

TEST_F(SummaryFixture, DisconnectedStepLeavesTheFollowUpEmpty) {
    setTimes({0, 100, 400, 800});
    setSeries(data.analysis.headY, {0, 1, 2, 3}, {0, 1, 0, 1});
    EXPECT_FALSE(
        migrationAt(data, data.analysis.headY, 182.5).has_value());  // inside the cut step 2 -> 3
    EXPECT_TRUE(
        migrationAt(data, data.analysis.headY, 730).has_value());  // inside the linked 3 -> 4
    // A radiograph cut off on both sides is on no drawn line.
    setSeries(data.analysis.headY, {0, 1, 2, 3}, {1, 1, 0, 1});
    EXPECT_FALSE(migrationAt(data, data.analysis.headY, 100).has_value());
}

TEST_F(SummaryFixture, TotalNeedsBothDirectionsAndFlagsFollowTheThresholds) {
    setTimes({0, 365, 730});
    setSeries(data.analysis.cupX, {0, 0.3f, 0.6f}, {0, 0, 1});
    setSeries(data.analysis.cupY, {0, 0.4f, 0.8f}, {0, 0, 1});
    data.file.inclination.raw[1] = 55;  // outside 30..50
    data.file.anteversion.raw[1] = 15;
    data.file.anteversion.missing[1] = 0;
    const HipSummary hip = summarizeHip(data, "P.dat", SummaryThresholds{});
    EXPECT_FLOAT_EQ(*hip.cup[2].total, 1.0f);  // 0.6, 0.8 at 24 months
    EXPECT_EQ(hip.cupTranslationFlag, true);
    EXPECT_EQ(hip.inclinationFlag, true);
    EXPECT_EQ(hip.anteversionFlag, false);
    SummaryThresholds stricter;
    stricter.cupTranslation24Months = 1.5f;
    EXPECT_EQ(summarizeHip(data, "P.dat", stricter).cupTranslationFlag, false);
    data.file.inclination.missing[1] = 1;  // not measured: no verdict
    EXPECT_FALSE(summarizeHip(data, "P.dat", stricter).inclinationFlag.has_value());
}

TEST_F(SummaryFixture, WearRateIsTheSlopeAfterBeddingInOverComparableRadiographs) {
    // Magnitudes 0.5 (bedding-in, left out), then 0.5, 0.7, 0.9 at 1, 2 and 3 years.
    setTimes({30, 365, 730, 1095, 1200});
    setSeries(data.analysis.wearX, {0.3f, 0.3f, 0.42f, 0.54f, 9}, {0, 0, 0, 0, 1});
    setSeries(data.analysis.wearY, {0.4f, 0.4f, 0.56f, 0.72f, 9}, {0, 0, 0, 0, 1});
    data.analysis.wearX.excluded[5] = 1;  // no comparable partner: left out
    EXPECT_NEAR(*wearRatePerYear(data), 0.2, 1e-5);
    data.analysis.wearY.excluded[4] = 1;  // two points left
    EXPECT_FALSE(wearRatePerYear(data).has_value());
}

TEST(SummaryFile, HeaderNamesUnitsAndARefusedFileKeepsItsRowInOrder) {
    Evaluation data;
    data.file.radiographCount = 1;
    data.file.patientLabel = "M\xFCller; Hans 01";  // Windows-1252 bytes, with the separator inside
    data.file.sideOfProsthesis = "left";
    const std::vector<HipSummary> hips = {
        summarizeHip(data, "A.dat", SummaryThresholds{}),
        refusedHip("B.dat", "B.dat: record 2 ends before its wear row."),
        summarizeHip(data, "C.dat", SummaryThresholds{})};
    const std::string text = summaryText(hips, SummaryThresholds{}, ',');
    std::istringstream lines(text);
    std::vector<std::string> rows;
    for (std::string row; std::getline(lines, row);) rows.push_back(row);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_NE(rows[0].find("head-x 6 months [mm]"), std::string::npos);
    EXPECT_NE(rows[0].find("wear rate >= 0,2 mm/year"), std::string::npos);
    EXPECT_NE(rows[0].find("inclination outside 30-50 deg"), std::string::npos);
    // UTF-8 with a byte-order mark, the patient's Windows-1252 letters converted.
    EXPECT_EQ(rows[0].rfind("\xEF\xBB\xBF"
                            "file;patient;",
                            0),
              0u)
        << rows[0];
    EXPECT_EQ(rows[1].rfind("A.dat;\"M\xC3\xBCller; Hans 01\";left; 1 ;", 0), 0u) << rows[1];
    EXPECT_EQ(rows[2].rfind("B.dat;;", 0), 0u);
    EXPECT_NE(rows[2].find(";B.dat: record 2 ends before its wear row.\r"), std::string::npos);
    EXPECT_EQ(rows[3].rfind("C.dat;", 0), 0u);
    const auto fields = [](const std::string& row) {
        int count = 1;
        bool quoted = false;
        for (const char c : row) {
            if (c == '"') quoted = !quoted;
            if (c == ';' && !quoted) ++count;
        }
        return count;
    };
    for (const std::string& row : rows) EXPECT_EQ(fields(row), fields(rows[0])) << row;
}

// A text a spreadsheet would run as a formula is made inert: quoted, with a leading apostrophe.
// Other texts, and the numbers (negative ones too), stay as they are.
struct TextCellCase {
    const char* name;
    const char* patient;  // the patient label's bytes
    const char* cell;     // the patient cell as written
};

class SummaryTextCell : public testing::TestWithParam<TextCellCase> {};

TEST_P(SummaryTextCell, IsWrittenSoThatNoSpreadsheetRunsIt) {
    Evaluation data;
    data.file.radiographCount = 1;
    data.file.patientLabel = GetParam().patient;
    data.file.sideOfProsthesis = "left";
    HipSummary hip = summarizeHip(data, "A.dat", SummaryThresholds{});
    hip.wearRate = -0.5f;
    const std::string text = summaryText({hip}, SummaryThresholds{}, '.');
    const std::string row = text.substr(text.find("\r\n") + 2);
    EXPECT_EQ(row.rfind("A.dat;" + std::string(GetParam().cell) + ";left;", 0), 0u) << row;
    EXPECT_NE(row.find(";-0.5 ;"), std::string::npos) << row;  // a number, not a text
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryTextCell,
    testing::Values(TextCellCase{"Equals", "=HYPERLINK(\"x\") 01", "\"'=HYPERLINK(\"\"x\"\") 01\""},
                    TextCellCase{"Plus", "+1+1 01", "\"'+1+1 01\""},
                    TextCellCase{"Minus", "-2+3 01", "\"'-2+3 01\""},
                    TextCellCase{"At", "@SUM(A1) 01", "\"'@SUM(A1) 01\""},
                    TextCellCase{"Tab", "\t=1 01", "\"'\t=1 01\""},
                    TextCellCase{"SignInside", "Meier-Lang =1 01", "Meier-Lang =1 01"},
                    TextCellCase{"Plain", "Meier 01", "Meier 01"}),
    [](const testing::TestParamInfo<TextCellCase>& info) { return info.param.name; });

TEST(SummaryFile, FileNameThatLooksLikeAFormulaIsInertToo) {
    const std::string text =
        summaryText({refusedHip("-x.dat", "cannot be opened")}, SummaryThresholds{}, '.');
    EXPECT_NE(text.find("\r\n\"'-x.dat\";"), std::string::npos) << text;
}

// A number beyond the range never reaches a cell as "inf" or "nan": the cell stays empty.
TEST(SummaryFile, NonFiniteValuesLeaveTheirCellsEmpty) {
    HipSummary hip;
    hip.fileName = "A.dat";
    hip.head = {
        {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 0.5f}};
    hip.cup = {{}};
    hip.wearRate = -std::numeric_limits<float>::infinity();
    const std::string text = summaryText({hip}, SummaryThresholds{}, '.', {6});
    const std::string row = text.substr(text.find("\r\n") + 2);
    std::string lower = row;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(lower.find("inf"), std::string::npos) << row;
    EXPECT_EQ(lower.find("nan"), std::string::npos) << row;
    EXPECT_NE(row.find(";;; 0.5 ;"), std::string::npos) << row;
}

}  // namespace
}  // namespace oskaplot
