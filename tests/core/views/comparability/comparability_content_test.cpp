/*
 * Checks the header lines and the two plots of the comparability view, built from an Evaluation.
 * The tests start from fiveRadiographs, whose grid distances never change, so each difference in
 * the output comes from the values a test sets. The header tests compare plain text, mostly with
 * the analysis counts or distance ranges set by hand; ComparableCountTest runs the real analysis
 * first. The plot tests compare lines in data coordinates, days across and millimetres up,
 * including the order in which the lines are listed.
 */
#include "core/views/comparability/comparability_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "core/analysis/file_analysis.h"
#include "core/data/settings_rules.h"

namespace oskaplot {
namespace {

// Five radiographs 100 days apart, every grid distance the same on all of them.
Evaluation fiveRadiographs() {
    // The times are 0 to 400 days; 400 * 12 / 365 is about 13.2, which fits the 13 months of
    // observation set by hand. Radiographs are indexed from 1, the grid distances from 0.
    Evaluation data;
    data.file.patientLabel = "Meier Hans 1942";
    data.file.sideOfProsthesis = "right";
    data.file.dataFilePath = "/data/P1.dat";
    data.file.radiographCount = 5;
    data.file.observationMonths = 13;
    for (int i = 1; i <= 5; ++i) {
        data.file.timeDays[i] = static_cast<float>((i - 1) * 100);
        for (auto* lines : {&data.file.yLineDistances, &data.file.xLineDistances})
            for (RadiographArray<float>& d : *lines) d[i] = 40;
    }
    // The ranges are stored beside the distances and are not worked out here. The header tests
    // change them directly, without touching the distances.
    for (auto* ranges : {&data.file.yLineDistanceRanges, &data.file.xLineDistanceRanges})
        for (DistanceRange& range : *ranges) range = {40, 40};
    return data;
}

// The date is passed in as a fixed text, so the expected rows do not depend on the day of the run.
// plainText drops the print positions, which is why the column is checked on the lines themselves.
std::vector<std::string> headerText(const Evaluation& data, char separator = '.') {
    std::vector<std::string> rows;
    for (const PrintLine& line : comparabilityHeader(data, separator, "03-07-2026"))
        rows.push_back(plainText(line));
    return rows;
}

// The header shows the radiographs that have a partner, the total less those without: 5 - 1 = 4
// for X and 5 - 2 = 3 for Y. The X count stands in the row of the y-line distances and the Y count
// in that of the x-line distances. The fifth row holds only the two leading blanks.
TEST(ComparabilityHeaderTest, DefaultSettingsAtColumnThree) {
    Evaluation data = fiveRadiographs();
    data.analysis.headX.withoutPartnerCount = 1;
    data.analysis.headY.withoutPartnerCount = 2;
    const auto lines = comparabilityHeader(data, '.', "03-07-2026");
    ASSERT_EQ(lines.size(), 7u);
    for (const PrintLine& line : lines) EXPECT_EQ(line.front().column, 3);
    EXPECT_THAT(
        headerText(data),
        testing::ElementsAre("  PATIENT: Meier Hans 1942 / SIDE OF REPLACEMENT: right",
                             "  TOTAL NUMBER OF X-RAYS: 5    PERIOD OF OBSERVATION: 13 months",
                             "  TIME LIMIT: 60 months   COMP LIMIT:  3  mm   DUAL-COMP: OFF",
                             "  DATA FILE: /data/P1.dat   DATE: 03-07-2026", "  ",
                             "  Ranges of y-line-distances (max-min):  00.0   00.0   00.0     "
                             "X-comparable radiographs :  4 ",
                             "  Ranges of x-line-distances (max-min):  00.0   00.0   00.0     "
                             "Y-comparable radiographs :  3 "));
}

// Each spread is written with two digits before the separator and one after it, so 1.23 becomes
// 01,2 and 12.34 becomes 12,3. The separator passed in is used here, and a negative difference
// loses its sign.
TEST(ComparabilityHeaderTest, SpreadsAreAbsoluteRoundedToTenths) {
    Evaluation data = fiveRadiographs();
    data.file.yLineDistanceRanges[0].max = 41.23f;  // 1.23
    data.file.yLineDistanceRanges[1].min = 27.66f;  // 12.34
    data.file.yLineDistanceRanges[2].min = 45;      // max below min: -5 becomes 5
    data.file.xLineDistanceRanges[1].max = 40.31f;
    const auto rows = headerText(data, ',');
    EXPECT_THAT(rows[5], testing::StartsWith(
                             "  Ranges of y-line-distances (max-min):  01,2   12,3   05,0  "));
    EXPECT_THAT(rows[6], testing::StartsWith(
                             "  Ranges of x-line-distances (max-min):  00,0   00,3   00,0  "));
}

// The Windows-1252 byte FC must come out as the UTF-8 pair C3 BC. The table file, in contrast,
// writes the patient's bytes unchanged.
TEST(ComparabilityHeaderTest, TextsConvertedForDisplayAndSwitchShown) {
    Evaluation data = fiveRadiographs();
    data.file.patientLabel =
        "M\xFC"
        "ller";
    data.settings.dualComp = true;
    data.settings.compLimitMm = 1;
    const auto rows = headerText(data);
    EXPECT_EQ(rows[0], "  PATIENT: M\xC3\xBCller / SIDE OF REPLACEMENT: right");
    EXPECT_EQ(rows[2], "  TIME LIMIT: 60 months   COMP LIMIT:  1  mm   DUAL-COMP: ON");
}

struct TimeLimitCase {
    const char* months;
    const char* line;
};

class ComparabilityTimeLimitTest : public testing::TestWithParam<TimeLimitCase> {};

// The months entered are stored as days and turned back into months for the header: 1.5 months are
// 45.625 days. The cases 1.5 and 2.5 both give 2, and 0.5 gives 0, so a half goes to the even
// neighbour and a short limit can read 0 months.
TEST_P(ComparabilityTimeLimitTest, MonthsRoundedHalfToEven) {
    Evaluation data = fiveRadiographs();
    data.settings.timeLimitDays = timeLimitDaysFromText(GetParam().months);
    EXPECT_EQ(headerText(data)[2], GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Months, ComparabilityTimeLimitTest,
    testing::Values(
        TimeLimitCase{"1.5", "  TIME LIMIT: 2 months   COMP LIMIT:  3  mm   DUAL-COMP: OFF"},
        TimeLimitCase{"2.5", "  TIME LIMIT: 2 months   COMP LIMIT:  3  mm   DUAL-COMP: OFF"},
        TimeLimitCase{"0.5", "  TIME LIMIT: 0 months   COMP LIMIT:  3  mm   DUAL-COMP: OFF"}));

struct ComparableCase {
    const char* name;
    float step;  // change of every grid distance from one radiograph to the next, mm
    const char* count;
};

class ComparableCountTest : public testing::TestWithParam<ComparableCase> {};

// Through the analysis the button runs: radiographs comparable when their distances differ
// by less than the comp limit of 3 mm.
TEST_P(ComparableCountTest, RadiographsWithAPartner) {
    // With step 0 all distances are 40 and all five radiographs have partners. With step 10 they
    // run from 50 to 90, so even neighbours differ by 10 mm, more than the limit, and none has a
    // partner.
    Evaluation data = fiveRadiographs();
    for (int i = 1; i <= 5; ++i)
        for (auto* lines : {&data.file.yLineDistances, &data.file.xLineDistances})
            for (RadiographArray<float>& d : *lines)
                d[i] = 40 + GetParam().step * static_cast<float>(i);
    // The header reads the counts from the analysis, so this has to run after the distances have
    // been changed.
    data.analysis = analyseFile(data.file, data.settings);
    const auto rows = headerText(data);
    EXPECT_THAT(rows[5],
                testing::EndsWith(std::string("X-comparable radiographs : ") + GetParam().count));
    EXPECT_THAT(rows[6],
                testing::EndsWith(std::string("Y-comparable radiographs : ") + GetParam().count));
}

INSTANTIATE_TEST_SUITE_P(Distances, ComparableCountTest,
                         testing::Values(ComparableCase{"AllComparable", 0, " 5 "},
                                         ComparableCase{"NoneComparable", 10, " 0 "}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RangeCase {
    const char* scaleFactor;
    float valueMax;
    int lowestGrid, highestGrid;
};

class ComparabilityRangeTest : public testing::TestWithParam<RangeCase> {};

// The range is 15 mm divided by the scale factor, and the grid keeps to whole millimetres inside
// it. Factor 2 gives 7.5, so the lines run from -7 to 7: 15 different heights and, with the two
// repeats, 17 lines.
TEST_P(ComparabilityRangeTest, FifteenMillimetresScaledWithWholeGridLines) {
    Evaluation data = fiveRadiographs();
    // The parser returns an optional that is read without a check, so the scale factors in the
    // cases must be valid texts.
    data.settings.inverseScale = *inverseScaleFromText(GetParam().scaleFactor);
    const TimePlotRanges ranges = comparabilityRanges(data);
    EXPECT_EQ(ranges.valueMax, GetParam().valueMax);
    EXPECT_EQ(ranges.valueMin, -GetParam().valueMax);
    EXPECT_EQ(ranges.timeMin, 0);
    EXPECT_EQ(ranges.timeMax, 400);
    const ComparabilityPlot plot = comparabilityPlot(data, GridDistances::YLines);
    // The set removes the repeated heights and sorts the rest, so its first and last elements are
    // the lowest and highest grid lines.
    std::set<double> distinct;
    for (const PlotLine& l : plot.gridLines) {
        EXPECT_EQ(l.y1, l.y2);
        EXPECT_EQ(l.x1, 0);
        EXPECT_EQ(l.x2, 400);
        distinct.insert(l.y1);
    }
    EXPECT_EQ(*distinct.begin(), GetParam().lowestGrid);
    EXPECT_EQ(*distinct.rbegin(), GetParam().highestGrid);
    EXPECT_EQ(distinct.size(),
              static_cast<std::size_t>(GetParam().highestGrid - GetParam().lowestGrid + 1));
    EXPECT_EQ(plot.gridLines.size(), distinct.size() + 2);  // 1 and 0 drawn twice
}

INSTANTIATE_TEST_SUITE_P(ScaleFactors, ComparabilityRangeTest,
                         testing::Values(RangeCase{"1", 15, -15, 15}, RangeCase{"2", 7.5f, -7, 7}));

// Factor 5 gives 15 / 5 = 3 mm. The second run starts at 1 and not at -1, which is where the
// repeated 1 and 0 come from; ElementsAre fails if the order changes.
TEST(ComparabilityPlotTest, GridUpwardsFromZeroThenDownwardsFromOne) {
    Evaluation data = fiveRadiographs();
    data.settings.inverseScale = *inverseScaleFromText("5");  // +-3 mm
    std::vector<double> order;
    for (const PlotLine& l : comparabilityPlot(data, GridDistances::XLines).gridLines)
        order.push_back(l.y1);
    EXPECT_THAT(order, testing::ElementsAre(0, 1, 2, 3, 1, 0, -1, -2, -3));
}

// The lines are listed step by step, with the three distances inside each step: 2 steps * 3
// distances = 6 lines. The first distance reads 40, 41, 40 and so goes 0, 1, 0; the second reads
// 40, 40, 38.5 and ends at -1.5.
TEST(ComparabilityPlotTest, DistancesRelativeToTheFirstRadiographPerStep) {
    Evaluation data = fiveRadiographs();
    data.file.radiographCount = 3;
    data.file.yLineDistances[0][2] = 41;
    data.file.yLineDistances[1][3] = 38.5f;
    data.file.xLineDistances[2][1] = 39;  // right plot only
    const ComparabilityPlot plot = comparabilityPlot(data, GridDistances::YLines);
    EXPECT_THAT(plot.distanceLines,
                testing::ElementsAre(PlotLine{0, 0, 100, 1}, PlotLine{0, 0, 100, 0},
                                     PlotLine{0, 0, 100, 0}, PlotLine{100, 1, 200, 0},
                                     PlotLine{100, 0, 200, -1.5}, PlotLine{100, 0, 200, 0}));
    const ComparabilityPlot right = comparabilityPlot(data, GridDistances::XLines);
    ASSERT_EQ(right.distanceLines.size(), 6u);
    // The third x-line distance is 39 on the first radiograph and 40 afterwards. The first is the
    // reference for both later ones, so the line rises to 1 and stays there.
    EXPECT_EQ(right.distanceLines[2], (PlotLine{0, 0, 100, 1}));
    EXPECT_EQ(right.distanceLines[5], (PlotLine{100, 1, 200, 1}));
    EXPECT_EQ(plot.radiographLines[2], (PlotLine{200, -15, 200, 15}));
}

TEST(ComparabilityPlotTest, UnchangedDistancesGiveFlatLinesOnZero) {
    Evaluation data = fiveRadiographs();
    const ComparabilityPlot plot = comparabilityPlot(data, GridDistances::XLines);
    // Five radiographs make 4 steps, with 3 distances each.
    ASSERT_EQ(plot.distanceLines.size(), 12u);
    for (const PlotLine& l : plot.distanceLines) {
        EXPECT_EQ(l.y1, 0);
        EXPECT_EQ(l.y2, 0);
    }
}

class DenseGridTest : public testing::TestWithParam<float> {};

// An absurd scale factor would need more than 100,000 lines (and near the single-precision limits
// never end): the plot gets no grid line at all, its distance lines stay.
TEST_P(DenseGridTest, SkipsTheWholeGrid) {
    Evaluation data = fiveRadiographs();
    // Set directly, without the text parser. An inverse scale of 1e4 already stretches the range
    // to 150,000 mm on either side of zero.
    data.settings.inverseScale = GetParam();
    const ComparabilityPlot plot = comparabilityPlot(data, GridDistances::YLines);
    EXPECT_TRUE(plot.gridLines.empty());
    EXPECT_EQ(plot.distanceLines.size(), 12u);
}

// Inverse scales of the scale factors 0.0001 and 1e-30.
INSTANTIATE_TEST_SUITE_P(ScaleFactors, DenseGridTest, testing::Values(1e4f, 1e30f));

struct EmptyCase {
    const char* name;
    int16_t count;
    float lastDay;
};

class UnmappablePlotTest : public testing::TestWithParam<EmptyCase> {};

// Without a time range the scale cannot be mapped, and then none of the three kinds of line is
// produced.
TEST_P(UnmappablePlotTest, NoTimeRangeNoLines) {
    Evaluation data = fiveRadiographs();
    data.file.radiographCount = GetParam().count;
    // In the SameTime case only the last radiograph moves to day 0, while those between stay at
    // 100 to 300 days; first and last at the same time are enough to leave no range. With no
    // radiographs there is no last time to set.
    if (GetParam().count > 0) data.file.timeDays[GetParam().count] = GetParam().lastDay;
    const ComparabilityPlot plot = comparabilityPlot(data, GridDistances::YLines);
    EXPECT_FALSE(plot.scale.mappable);
    EXPECT_TRUE(plot.gridLines.empty());
    EXPECT_TRUE(plot.radiographLines.empty());
    EXPECT_TRUE(plot.distanceLines.empty());
}

INSTANTIATE_TEST_SUITE_P(Series, UnmappablePlotTest,
                         testing::Values(EmptyCase{"OneRadiograph", 1, 0},
                                         EmptyCase{"SameTime", 5, 0}, EmptyCase{"None", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace oskaplot
