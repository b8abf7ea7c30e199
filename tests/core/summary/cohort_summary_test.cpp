#include "core/summary/cohort_summary.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <optional>
#include <string>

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

// One series and one follow-up: which radiograph gives the value, or why there is none.
struct FollowUpCase {
    const char* name;
    std::vector<float> days;            // of the radiographs
    std::vector<float> values;          // analysed values
    std::vector<int16_t> disconnected;  // the last one is 1, as the analysis sets it
    std::vector<int> withoutPartner;    // radiographs (1-based) with no comparable partner
    int followUpMonths;
    double windowPercent;
    std::optional<float> expected;
    MissingReason reason;
};

// The case's series as cup X of an evaluated file.
Evaluation seriesOf(const FollowUpCase& c) {
    Evaluation data;
    data.file.radiographCount = static_cast<int16_t>(c.days.size());
    for (std::size_t i = 0; i < c.days.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        data.file.timeDays[k] = c.days[i];
        data.analysis.cupX.value[k] = c.values[i];
        data.analysis.cupX.disconnected[k] = c.disconnected[i];
    }
    for (const int k : c.withoutPartner) data.analysis.cupX.excluded[k] = 1;
    return data;
}

class FollowUpValueOf : public testing::TestWithParam<FollowUpCase> {};

TEST_P(FollowUpValueOf, TheNearestExaminationInTheWindowJoinedToTheBaseline) {
    const FollowUpCase& c = GetParam();
    const Evaluation data = seriesOf(c);
    const FollowUpValue v =
        followUpValue(data, data.analysis.cupX, c.followUpMonths, c.windowPercent);
    EXPECT_EQ(v.reason, c.reason);
    ASSERT_EQ(v.value.has_value(), c.expected.has_value());
    if (c.expected) {
        EXPECT_FLOAT_EQ(*v.value, *c.expected);
    }
}

// Days: 6 months = 182.5, 12 = 365, 24 = 730, 60 = 1825.
INSTANTIATE_TEST_SUITE_P(
    Cases, FollowUpValueOf,
    testing::Values(
        FollowUpCase{"AtARadiograph",
                     {0, 182.5f, 365, 730},
                     {10, 10.5f, 11, 13},
                     {0, 0, 0, 1},
                     {},
                     12,
                     25,
                     1.0f,
                     MissingReason::None},
        // 6 +- 1.5 months: 5 months is nearer than 7.4; not the value interpolated between them.
        FollowUpCase{"AsymmetricWindowTakesTheNearer",
                     {0, 152.1f, 225.1f, 730},
                     {0, 0.2f, 0.9f, 2},
                     {0, 0, 0, 1},
                     {},
                     6,
                     25,
                     0.2f,
                     MissingReason::None},
        FollowUpCase{"EquallyNearTakesTheEarlier",
                     {0, 335, 395, 730},
                     {0, 0.4f, 0.6f, 1},
                     {0, 0, 0, 1},
                     {},
                     12,
                     25,
                     0.4f,
                     MissingReason::None},
        FollowUpCase{"NoExaminationInTheWindow",
                     {0, 182.5f, 1095},
                     {0, 0.5f, 1},
                     {0, 0, 1},
                     {},
                     24,
                     25,
                     std::nullopt,
                     MissingReason::NoExamination},
        FollowUpCase{"AfterTheLastRadiograph",
                     {0, 182.5f, 1095},
                     {0, 0.5f, 1},
                     {0, 0, 1},
                     {},
                     60,
                     25,
                     std::nullopt,
                     MissingReason::OutsideSeries},
        FollowUpCase{"DisconnectedStepBeforeTheFollowUp",
                     {0, 182.5f, 365, 730},
                     {0, 1, 2, 3},
                     {0, 1, 0, 1},
                     {},
                     24,
                     25,
                     std::nullopt,
                     MissingReason::NotJoined},
        FollowUpCase{"BeforeTheDisconnectedStep",
                     {0, 182.5f, 365, 730},
                     {0, 1, 2, 3},
                     {0, 1, 0, 1},
                     {},
                     6,
                     25,
                     1.0f,
                     MissingReason::None},
        // The first radiograph has no comparable partner: the second is the baseline.
        FollowUpCase{"BaselineNotTheFirstRadiograph",
                     {0, 182.5f, 365, 730},
                     {10, 10.5f, 11, 13},
                     {0, 0, 0, 1},
                     {1},
                     12,
                     25,
                     0.5f,
                     MissingReason::None},
        // A radiograph without a comparable partner gives no value, the next nearest does.
        FollowUpCase{"NearestWithoutPartnerIsPassedOver",
                     {0, 365, 400, 730},
                     {0, 5, 0.7f, 1},
                     {0, 0, 0, 1},
                     {2},
                     12,
                     25,
                     0.7f,
                     MissingReason::None},
        FollowUpCase{"NoRadiographHasAPartner",
                     {0, 365},
                     {0, 1},
                     {0, 1},
                     {1, 2},
                     12,
                     25,
                     std::nullopt,
                     MissingReason::OutsideSeries},
        // 10 % of 6 months is less than the least window of one month: 5 months still counts.
        FollowUpCase{"AtLeastOneMonth",
                     {0, 152.1f, 730},
                     {0, 0.3f, 1},
                     {0, 0, 1},
                     {},
                     6,
                     10,
                     0.3f,
                     MissingReason::None},
        // 24 +- 2.4 months at 10 %: 21 months lies outside.
        FollowUpCase{"NarrowerWindow",
                     {0, 182.5f, 638.75f, 1095},
                     {0, 0.3f, 0.8f, 1},
                     {0, 0, 0, 1},
                     {},
                     24,
                     10,
                     std::nullopt,
                     MissingReason::NoExamination}),
    [](const testing::TestParamInfo<FollowUpCase>& info) { return std::string(info.param.name); });

// Interpolation where asked: between the nearest radiographs with a comparable partner before
// and after the follow-up, both in the window and both joined to the baseline; else the nearest
// radiograph's value or its reason, as without it. 6 months = 182.5 days; 50 % of 6 months is a
// window of 91.25 to 273.75 days, 25 % one of 136.875 to 228.125.
class InterpolatedFollowUpValueOf : public testing::TestWithParam<FollowUpCase> {};

TEST_P(InterpolatedFollowUpValueOf, BetweenTwoJoinedExaminationsInTheWindowElseTheNearest) {
    const FollowUpCase& c = GetParam();
    const Evaluation data = seriesOf(c);
    const FollowUpValue v = followUpValue(data, data.analysis.cupX, c.followUpMonths,
                                          c.windowPercent, FollowUpRule::InterpolatedInWindow);
    EXPECT_EQ(v.reason, c.reason);
    ASSERT_EQ(v.value.has_value(), c.expected.has_value());
    if (c.expected) {
        EXPECT_FLOAT_EQ(*v.value, *c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InterpolatedFollowUpValueOf,
    testing::Values(
        // 32.5 days after 150, 57.5 before 240: 0.2 + 0.9 * 32.5 / 90.
        FollowUpCase{"AtAnAsymmetricPoint",
                     {0, 150, 240, 730},
                     {0, 0.2f, 1.1f, 2},
                     {0, 0, 0, 1},
                     {},
                     6,
                     50,
                     0.525f,
                     MissingReason::None},
        // The radiograph at 200 days has no comparable partner: the next one is taken.
        FollowUpCase{"PastARadiographWithoutPartner",
                     {0, 150, 200, 240, 730},
                     {0, 0.2f, 9, 1.1f, 2},
                     {0, 0, 0, 0, 1},
                     {3},
                     6,
                     50,
                     0.525f,
                     MissingReason::None},
        FollowUpCase{"OneSideOutsideTheWindowTakesTheNearest",
                     {0, 150, 240, 730},
                     {0, 0.2f, 1.1f, 2},
                     {0, 0, 0, 1},
                     {},
                     6,
                     25,
                     0.2f,
                     MissingReason::None},
        // The step from 150 to 240 days is disconnected: the nearer, joined side is taken.
        FollowUpCase{"LaterSideNotJoinedTakesTheNearest",
                     {0, 150, 240, 730},
                     {0, 0.2f, 1.1f, 2},
                     {0, 1, 0, 1},
                     {},
                     6,
                     50,
                     0.2f,
                     MissingReason::None},
        // The same cut, but the nearest radiograph is the one not joined: missing, as without
        // interpolation.
        FollowUpCase{"NearestSideNotJoinedIsMissing",
                     {0, 120, 200, 730},
                     {0, 0.2f, 1.1f, 2},
                     {0, 1, 0, 1},
                     {},
                     6,
                     50,
                     std::nullopt,
                     MissingReason::NotJoined},
        // A radiograph at the follow-up is taken as it is, not interpolated between 0 and 365.
        FollowUpCase{"ARadiographAtTheFollowUpAsItIs",
                     {0, 182.5f, 365, 730},
                     {0, 0.5f, 2, 3},
                     {0, 0, 0, 1},
                     {},
                     6,
                     100,
                     0.5f,
                     MissingReason::None},
        FollowUpCase{"NoExaminationInTheWindow",
                     {0, 182.5f, 1095},
                     {0, 0.5f, 1},
                     {0, 0, 1},
                     {},
                     24,
                     25,
                     std::nullopt,
                     MissingReason::NoExamination}),
    [](const testing::TestParamInfo<FollowUpCase>& info) { return info.param.name; });

TEST_F(SummaryFixture, TotalsAndBaselinesOfAHip) {
    setTimes({0, 182.5f, 365, 730});
    setSeries(data.analysis.headX, {0, 0.3f, 0.6f, 0.9f}, {0, 1, 0, 1});
    setSeries(data.analysis.headY, {0, 0.4f, 0.8f, 1.2f}, {0, 0, 0, 1});
    data.analysis.headY.excluded[1] = 1;  // head Y's baseline is radiograph 2
    const HipSummary hip = summarizeHip(data, "P.dat", SummaryThresholds{}, {6, 24});
    EXPECT_FLOAT_EQ(*hip.head[0].total, 0.3f);  // X 0.3, Y 0 (its own baseline)
    EXPECT_FALSE(hip.head[1].total.has_value());
    EXPECT_EQ(hip.head[1].totalReason(), MissingReason::NotJoined);  // X's reason
    ASSERT_EQ(hip.laterBaselines.size(), 1u);
    EXPECT_EQ(hip.laterBaselines[0].series, "head Y");
    EXPECT_EQ(hip.laterBaselines[0].radiograph, 2);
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

// Wear X falling from 1.0 at the baseline by 0.1 a year: the absolute magnitude falls, the
// wear relative to the baseline grows at 0.1 mm/year.
TEST_F(SummaryFixture, WearRateIsRelativeToTheBaseline) {
    setTimes({0, 60, 365, 730, 1095});
    setSeries(data.analysis.wearX, {5, 1, 0.9f, 0.8f, 0.7f}, {0, 0, 0, 0, 1});
    setSeries(data.analysis.wearY, {5, 0, 0, 0, 0}, {0, 0, 0, 0, 1});
    data.analysis.wearX.excluded[1] = data.analysis.wearY.excluded[1] = 1;  // baseline: 2
    EXPECT_NEAR(*wearRatePerYear(data), 0.1, 1e-5);
    // A disconnected step after 2 years: the last radiograph is not joined, two points left.
    data.analysis.wearY.disconnected[4] = 1;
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
