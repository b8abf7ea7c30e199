/*
 * Checks the functions that prepare a measurement set for each button's view. Each one works on
 * the set in place, so the tests build a fresh set, plant settings or stale values in it, run a
 * preparation and read the series, counts and ranges back. One table of preparations drives the
 * tests that hold for every button, and its first three entries drive those for the full sequence.
 * The remaining tests pin down segment references and ranges for single buttons.
 */
#include "core/analysis/view_preparation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "tests/core/analysis/analysis_fixtures.h"

namespace oskaplot {
namespace {

using testing::setWith;

// Four radiographs whose y-lines agree and whose x-lines drift apart: the X parameters find
// partners, the Y parameters and the angles (judged by all six lines) find none.
MeasurementSet onlyXComparable() {
    // Only the first x-line distance is set, rising by 10 per radiograph; the other distances keep
    // their defaults and therefore agree.
    return setWith({{.time = 0, .xLine1 = 40},
                    {.time = 100, .xLine1 = 50},
                    {.time = 200, .xLine1 = 60},
                    {.time = 300, .xLine1 = 70}});
}

// Four radiographs whose every grid distance agrees: every series finds partners.
MeasurementSet allComparable() {
    return setWith({{.time = 0}, {.time = 100}, {.time = 200}, {.time = 300}});
}

struct Preparation {
    const char* name;
    // Changes the set it is given, so a set that has been through one preparation carries its
    // results into the next.
    std::function<void(MeasurementSet&)> run;
    bool allSeries;  // false: the head series only
    // True if the overlaps of the series without a graph end at 0, false if they keep their
    // computed count.
    bool clearsUnmappedOverlaps;
};

// FullSequence picks entries 0 to 2 by index, so the head-only preparation must stay behind the
// three that run all series.
const Preparation kPreparations[] = {{"Graphics", prepareGraphicsView, true, true},
                                     {"Path", preparePathView, true, false},
                                     {"Table", prepareTableView, true, false},
                                     {"Comparability", prepareComparabilityView, false, false}};

class ViewPreparation : public ::testing::TestWithParam<Preparation> {};

// The checks do not stop at the first difference, so one run reports every field that differs.
void expectSameAnalysis(const ParameterSeries& actual, const ParameterSeries& expected) {
    EXPECT_EQ(actual.excluded, expected.excluded);
    EXPECT_EQ(actual.disconnected, expected.disconnected);
    EXPECT_EQ(actual.value, expected.value);
    EXPECT_EQ(actual.spanningPairs, expected.spanningPairs);
    EXPECT_EQ(actual.segmentStart, expected.segmentStart);
}

// No button leaves anything behind that changes the next button's analysis.
TEST_P(ViewPreparation, GivesTheSameResultsWhicheverButtonRanBefore) {
    // The reference result: this button on a set that no other button has touched.
    MeasurementSet alone = onlyXComparable();
    GetParam().run(alone);
    // Pairs the button with each of the four, itself included, so repeating a button is covered
    // too.
    for (const Preparation& before : kPreparations) {
        SCOPED_TRACE(before.name);
        MeasurementSet set = onlyXComparable();
        before.run(set);
        GetParam().run(set);
        for (Parameter p : kAllParameters) {
            // A head-only button leaves the other series as the button before it computed them,
            // whereas in the reference set they were never computed. Only the head series can be
            // compared then.
            const bool head = p == Parameter::HeadX || p == Parameter::HeadY;
            if (GetParam().allSeries || head) expectSameAnalysis(set.series(p), alone.series(p));
        }
        EXPECT_EQ(set.headXWithoutPartnerCount, alone.headXWithoutPartnerCount);
        EXPECT_EQ(set.headYWithoutPartnerCount, alone.headYWithoutPartnerCount);
    }
}

TEST_P(ViewPreparation, KeepsTheHeadCountsWithTheirOwnDistances) {
    MeasurementSet set = onlyXComparable();
    // Four radiographs cannot give a count of 9, so a 9 left afterwards would mean the count was
    // not written, and a 13 that it was added to.
    set.headXWithoutPartnerCount = 9;
    set.headYWithoutPartnerCount = 9;
    GetParam().run(set);
    // The drifting x-lines do not touch HeadX, so none of its radiographs lacks a partner; for
    // HeadY all four do. Swapped distances would swap the 0 and the 4.
    EXPECT_EQ(set.headXWithoutPartnerCount, 0);
    EXPECT_EQ(set.headYWithoutPartnerCount, 4);
    EXPECT_EQ(set.headX.excluded[2], 0);
    EXPECT_EQ(set.headY.excluded[2], 1);
}

TEST(ViewPreparationSequence, JudgesEverySeriesByItsOwnLines) {
    MeasurementSet set = onlyXComparable();
    prepareTableView(set);
    // Slot 1 holds the flag for the step from radiograph 1 to 2: 0 keeps them connected, 1 cuts
    // them.
    for (Parameter p : {Parameter::HeadX, Parameter::CupX, Parameter::WearX})
        EXPECT_EQ(set.series(p).disconnected[1], 0) << static_cast<int>(p);
    for (Parameter p : {Parameter::HeadY, Parameter::CupY, Parameter::WearY, Parameter::Inclination,
                        Parameter::Anteversion})
        EXPECT_EQ(set.series(p).disconnected[1], 1) << static_cast<int>(p);
}

// The buttons that run all eight series.
class FullSequence : public ViewPreparation {};

TEST_P(FullSequence, ClearsOnlyTheOverlapsTheGraphsDoNotDraw) {
    MeasurementSet set = allComparable();
    GetParam().run(set);
    // With four radiographs that all agree, radiograph 1 pairs with 2, 3 and 4, hence 3 in slot 1.
    // These three series keep the count under every button of this suite.
    for (Parameter p : {Parameter::HeadX, Parameter::HeadY, Parameter::Inclination})
        EXPECT_EQ(set.series(p).spanningPairs[1], 3) << static_cast<int>(p);
    const int16_t unmapped = GetParam().clearsUnmappedOverlaps ? 0 : 3;
    for (Parameter p : {Parameter::CupX, Parameter::CupY, Parameter::WearX, Parameter::WearY,
                        Parameter::Anteversion})
        EXPECT_EQ(set.series(p).spanningPairs[1], unmapped) << static_cast<int>(p);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ViewPreparation, ::testing::ValuesIn(kPreparations),
                         [](const auto& info) { return std::string(info.param.name); });

// A derived fixture does not inherit the instantiation of its base, so this suite needs its own to
// run at all.
INSTANTIATE_TEST_SUITE_P(Buttons, FullSequence,
                         ::testing::Values(kPreparations[0], kPreparations[1], kPreparations[2]),
                         [](const auto& info) { return std::string(info.param.name); });

// Radiographs 1-2 and 3-4 are far apart in time, and the x-lines drift: the X parameters get two
// segments, the Y parameters and the angles, cut at every step, only one.
TEST(ViewPreparationSequence, StoresEverySeriesItsOwnSegmentReferences) {
    MeasurementSet set = setWith({{.time = 0, .xLine1 = 40},
                                  {.time = 100, .xLine1 = 50},
                                  {.time = 2000, .xLine1 = 60},
                                  {.time = 2100, .xLine1 = 70}});
    prepareTableView(set);
    // The gap of 1900 cuts between radiographs 2 and 3, so 3 starts the second segment and 4
    // refers to it.
    for (Parameter p : {Parameter::HeadX, Parameter::CupX, Parameter::WearX})
        EXPECT_THAT(testing::slots(set.series(p).segmentStart, 4),
                    ::testing::ElementsAre(1, 1, 3, 3))
            << static_cast<int>(p);
    // With every step cut no later radiograph can start a segment, so all of them refer to
    // radiograph 1.
    for (Parameter p : {Parameter::HeadY, Parameter::CupY, Parameter::WearY, Parameter::Inclination,
                        Parameter::Anteversion})
        EXPECT_THAT(testing::slots(set.series(p).segmentStart, 4),
                    ::testing::ElementsAre(1, 1, 1, 1))
            << static_cast<int>(p);
}

TEST(ViewPreparationComparability, RecomputesOnlyTheHeadSeries) {
    MeasurementSet set = allComparable();
    // Both planted values differ from what a recomputation would leave: the distances agree, so
    // the inclination flag would become 0.
    set.cupX.value[2] = 42.0f;
    set.inclination.disconnected[1] = 1;
    prepareComparabilityView(set);
    EXPECT_EQ(set.cupX.value[2], 42.0f);
    EXPECT_EQ(set.inclination.disconnected[1], 1);
    EXPECT_EQ(set.headX.disconnected[1], 0);
    EXPECT_EQ(set.headY.disconnected[1], 0);
}

TEST(ViewPreparationRanges, GraphicsSpansTheRadiographsAndFiveScaledUnits) {
    MeasurementSet set = allComparable();
    // The value range is five units either way times this factor: 5 * 0.5 = 2.5.
    set.settings.inverseScale = 0.5f;
    prepareGraphicsView(set);
    EXPECT_EQ(set.graphRanges.timeMin, 0.0f);
    EXPECT_EQ(set.graphRanges.timeMax, 300.0f);
    EXPECT_EQ(set.graphRanges.valueMin, -2.5f);
    EXPECT_EQ(set.graphRanges.valueMax, 2.5f);
}

TEST(ViewPreparationRanges, GraphicsTwiceGivesIdenticalData) {
    MeasurementSet first = allComparable();
    prepareGraphicsView(first);
    // The copy carries the finished results of the first run, so preparing it is a second run on
    // the same data.
    MeasurementSet second = first;
    prepareGraphicsView(second);
    for (Parameter p : kAllParameters) {
        EXPECT_EQ(first.series(p).value, second.series(p).value);
        EXPECT_EQ(first.series(p).spanningPairs, second.series(p).spanningPairs);
    }
    EXPECT_EQ(first.graphRanges.timeMax, second.graphRanges.timeMax);
}

// Without radiographs there is no first or last time to take, and both ends of the time range are
// 0.
TEST(ViewPreparationRanges, GraphicsWithoutRadiographsReadsNoMissingSlot) {
    MeasurementSet set = setWith({});
    prepareGraphicsView(set);
    EXPECT_EQ(set.graphRanges.timeMin, 0.0f);
    EXPECT_EQ(set.graphRanges.timeMax, 0.0f);
}

struct PathRangeCase {
    const char* name;
    float originX;
    float originY;
    float inverseScale;
    // Expected left, right, bottom and top of the path view, in this order.
    float xMin, xMax, yMin, yMax;
};

class PathRanges : public ::testing::TestWithParam<PathRangeCase> {};

// Each range is the negated origin plus and minus 3, times the inverse scale. For ScaleFactor2 the
// y-range is (2 - 3) * 0.5 = -0.5 to (2 + 3) * 0.5 = 2.5. The settings must be in place before the
// preparation, which reads them.
TEST_P(PathRanges, CentreOnTheNewOrigin) {
    const PathRangeCase& c = GetParam();
    MeasurementSet set = allComparable();
    set.settings.newOriginX = c.originX;
    set.settings.newOriginY = c.originY;
    set.settings.inverseScale = c.inverseScale;
    preparePathView(set);
    EXPECT_FLOAT_EQ(set.pathRanges.left, c.xMin);
    EXPECT_FLOAT_EQ(set.pathRanges.right, c.xMax);
    EXPECT_FLOAT_EQ(set.pathRanges.bottom, c.yMin);
    EXPECT_FLOAT_EQ(set.pathRanges.top, c.yMax);
}

// The entered origin y is held 2 mm lower: an entered 0 is -2.
INSTANTIATE_TEST_SUITE_P(Cases, PathRanges,
                         ::testing::Values(PathRangeCase{"Defaults", 0, -2, 1, -3, 3, -1, 5},
                                           PathRangeCase{"OriginX1", 1, -2, 1, -4, 2, -1, 5},
                                           PathRangeCase{"OriginY2", 0, 0, 1, -3, 3, -3, 3},
                                           PathRangeCase{"ScaleFactor2", 0, -2, 0.5f, -1.5f, 1.5f,
                                                         -0.5f, 2.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ViewPreparationRanges, TableLeavesTheRangesAlone) {
    MeasurementSet set = allComparable();
    // Planted values that must survive, since the table has no use for either range.
    set.graphRanges.timeMin = 11;
    set.pathRanges.top = 12;
    prepareTableView(set);
    EXPECT_EQ(set.graphRanges.timeMin, 11.0f);
    EXPECT_EQ(set.pathRanges.top, 12.0f);
}

}  // namespace
}  // namespace oskaplot
