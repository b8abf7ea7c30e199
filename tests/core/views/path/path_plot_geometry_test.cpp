/*
 * Checks what pathPlotContent prepares for the path plot: the grid, the cup symbols and the
 * segments of the head and cup paths. Most tests start from pathData, change one flag, setting or
 * value, and compare the resulting content with positions taken from headPlotPosition and
 * cupPlotPosition or worked out by hand. Positions are relative to the first radiograph and
 * mirrored for a right hip. Radiographs are numbered from 1 in the evaluation, whereas the lists
 * in the content start at index 0.
 */
#include "core/views/path/path_plot_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace oskaplot {
namespace {

// n radiographs with all flags clear, the default settings (so the default path ranges) and
// every switch on.
Evaluation pathData(int n) {
    // With side "left" x keeps its sign, so plot positions are plain differences from radiograph
    // 1: the head of radiograph 2 lies at (0.5, 0.25).
    Evaluation data;
    data.file.radiographCount = static_cast<int16_t>(n);
    data.file.sideOfProsthesis = "left";
    data.settings.cupSymbols = data.settings.cupPath = data.settings.headPath = true;
    // The series are indexed by radiograph number. The four step sizes differ, so a mixed-up
    // series or axis gives other positions.
    for (int i = 1; i <= n; ++i) {
        data.analysis.headX.value[i] = 10.0f + 0.5f * static_cast<float>(i - 1);
        data.analysis.headY.value[i] = -4.0f + 0.25f * static_cast<float>(i - 1);
        data.analysis.cupX.value[i] = 20.0f + 0.1f * static_cast<float>(i - 1);
        data.analysis.cupY.value[i] = 7.0f - 0.2f * static_cast<float>(i - 1);
    }
    return data;
}

// The ranges are given as left, right, bottom, top. The expected vectors are compared element by
// element, so they fix the drawing order as well as the values.
struct GridCase {
    const char* name;
    PathPlotRanges ranges;
    std::vector<double> vertical, horizontal;
};

class GridLinesTest : public testing::TestWithParam<GridCase> {};

// Vertical lines run from 1 upwards and then from -1 downwards; horizontal lines have their
// negative values first. For the range -1.5 to 1.5 this leaves 1 and -1, since 0 is left out.
TEST_P(GridLinesTest, WholeMillimetresWithoutZeroInDrawingOrder) {
    const GridLines grid = gridLines(GetParam().ranges);
    EXPECT_EQ(grid.vertical, GetParam().vertical);
    EXPECT_EQ(grid.horizontal, GetParam().horizontal);
}

// The cap counts the lines of both directions together: -6000 to 6000 alone needs 12000 vertical
// lines, and the six horizontal ones are dropped with them.
INSTANTIATE_TEST_SUITE_P(
    Ranges, GridLinesTest,
    testing::Values(GridCase{"Default", {-3, 3, -1, 5}, {1, 2, 3, -1, -2, -3}, {-1, 1, 2, 3, 4, 5}},
                    GridCase{
                        "NewOriginX1", {-4, 2, -1, 5}, {1, 2, -1, -2, -3, -4}, {-1, 1, 2, 3, 4, 5}},
                    GridCase{"ScaleFactor2", {-1.5f, 1.5f, -0.5f, 2.5f}, {1, -1}, {1, 2}},
                    GridCase{"NarrowerThanOneMillimetre", {-0.5f, 0.5f, -0.5f, 0.5f}, {}, {}},
                    GridCase{"RangeBesideZero",
                             {2.5f, 8.5f, -9, -3},
                             {3, 4, 5, 6, 7, 8},
                             {-3, -4, -5, -6, -7, -8, -9}},
                    // Too dense for any screen in one direction: no grid at all, never part of one.
                    GridCase{"TooDenseForAnyScreen", {-1e9f, 1e9f, -1, 5}, {}, {}},
                    GridCase{"OneSideWithinTheCapTheOtherBeyond", {-3, 3, -10000, 50000}, {}, {}},
                    GridCase{"BothSidesWithinTheCapTogetherBeyond", {-6000, 6000, -1, 5}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExtentCase {
    const char* name;
    PathPlotRanges ranges;
    bool drawable;
};

class DrawableExtentTest : public testing::TestWithParam<ExtentCase> {};

// A range of zero width or height cannot be scaled to a window, and an infinite or NaN one has no
// usable extent.
TEST_P(DrawableExtentTest, OnlyFiniteNonZeroRangesAreDrawn) {
    EXPECT_EQ(hasDrawableExtent(GetParam().ranges), GetParam().drawable);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, DrawableExtentTest,
    testing::Values(
        ExtentCase{"Default", {-3, 3, -1, 5}, true}, ExtentCase{"ZeroWidth", {2, 2, -1, 5}, false},
        ExtentCase{"ZeroHeight", {-3, 3, 4, 4}, false},
        ExtentCase{"InfiniteWidth", {-3, std::numeric_limits<float>::infinity(), -1, 5}, false},
        ExtentCase{"NaNHeight", {-3, 3, std::numeric_limits<float>::quiet_NaN(), 5}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An inverse scale of 0 shrinks both ranges to a point. The content must then be empty although
// all switches are on and there are three radiographs to draw.
TEST(PathPlotContent, ZeroExtentDrawsNothing) {
    Evaluation data = pathData(3);
    data.settings.inverseScale = 0;  // ranges of no extent
    const PathPlotContent content = pathPlotContent(data);
    EXPECT_FALSE(content.drawable);
    EXPECT_TRUE(content.grid.vertical.empty());
    EXPECT_TRUE(content.cupSymbols.empty());
    EXPECT_TRUE(content.headPath.empty());
}

// The hundredth is the marker's diameter: the height 5 - (-1) = 6 gives 0.06, hence a radius of
// 0.03.
TEST(PathPlotContent, OriginMarkerIsAHundredthOfTheHeight) {
    EXPECT_FLOAT_EQ(originMarkerRadius({-3, 3, -1, 5}), 0.03f);
    EXPECT_FLOAT_EQ(originMarkerRadius({-1.5f, 1.5f, -0.5f, 2.5f}), 0.015f);
}

// The first radiograph is the reference of the positions, so its symbol sits exactly at (0, 0). A
// segment needs two radiographs.
TEST(PathPlotContent, SingleRadiographHasItsSymbolAtTheOriginAndNoPath) {
    const PathPlotContent content = pathPlotContent(pathData(1));
    ASSERT_EQ(content.cupSymbols.size(), 1u);
    EXPECT_EQ(content.cupSymbols[0].centre, (PlotPoint{0, 0}));
    EXPECT_TRUE(content.cupPath.empty());
    EXPECT_TRUE(content.headPath.empty());
}

// The flags of the x and y series are combined with OR for each radiograph, because a plotted
// point needs both coordinates.
TEST(PathPlotContent, FlagsTakeEitherSeries) {
    Evaluation data = pathData(4);
    data.analysis.headX.disconnected[1] = 1;
    data.analysis.headY.disconnected[2] = 1;
    data.analysis.cupY.disconnected[3] = 1;
    data.analysis.cupX.excluded[2] = 1;
    data.analysis.cupY.excluded[3] = 1;
    data.analysis.headX.excluded[4] = 1;  // the head's exclusion plays no part
    const PathFlags flags = pathFlags(data);
    // The first five entries cover index 0, which belongs to no radiograph, and radiographs 1 to
    // 4.
    EXPECT_EQ(
        std::vector<int16_t>(flags.headDisconnected.begin(), flags.headDisconnected.begin() + 5),
        (std::vector<int16_t>{0, 1, 1, 0, 0}));
    EXPECT_EQ(
        std::vector<int16_t>(flags.cupDisconnected.begin(), flags.cupDisconnected.begin() + 5),
        (std::vector<int16_t>{0, 0, 0, 1, 0}));
    EXPECT_EQ(std::vector<int16_t>(flags.cupExcluded.begin(), flags.cupExcluded.begin() + 5),
              (std::vector<int16_t>{0, 0, 1, 1, 0}));
}

// Step i is the segment from radiograph i to i + 1, and the disconnection flag at index i belongs
// to it.
struct BreakCase {
    const char* name;
    bool head;  // which path
    bool ySeries;
    int step;
};

class PathBreakTest : public testing::TestWithParam<BreakCase> {};

TEST_P(PathBreakTest, AFlagRemovesExactlyThatSegment) {
    const BreakCase& c = GetParam();
    Evaluation data = pathData(5);
    // Must be a reference: the flag has to land in the evaluation that pathPlotContent reads, not
    // in a copy of the series.
    SeriesAnalysis& flagged = c.head ? (c.ySeries ? data.analysis.headY : data.analysis.headX)
                                     : (c.ySeries ? data.analysis.cupY : data.analysis.cupX);
    flagged.disconnected[c.step] = 1;
    const PathPlotContent content = pathPlotContent(data);
    const auto position = c.head ? headPlotPosition : cupPlotPosition;

    std::vector<PlotSegment> expected;
    // Five radiographs have the steps 1 to 4. Leaving out the flagged one gives three segments, in
    // radiograph order.
    for (int i = 1; i < 5; ++i)
        if (i != c.step) expected.push_back({position(data, i), position(data, i + 1)});
    EXPECT_EQ(c.head ? content.headPath : content.cupPath, expected);
    // The other path has no flag and keeps its four segments.
    EXPECT_EQ((c.head ? content.cupPath : content.headPath).size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Steps, PathBreakTest,
                         testing::Values(BreakCase{"HeadXFirst", true, false, 1},
                                         BreakCase{"HeadYMiddle", true, true, 3},
                                         BreakCase{"CupXLast", false, false, 4},
                                         BreakCase{"CupYSecond", false, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A cut removes the segment but does not restart the measurement, unlike in the path tables. With
// step 1 cut, the remaining segment still starts at 10.5 - 10.0 = 0.5 and not at 0.
TEST(PathPlotContent, PositionsStayRelativeToTheFirstRadiographAcrossACut) {
    Evaluation data = pathData(3);
    data.analysis.headX.disconnected[1] = 1;
    const PathPlotContent content = pathPlotContent(data);
    ASSERT_EQ(content.headPath.size(), 1u);
    EXPECT_FLOAT_EQ(content.headPath[0].from.x, 0.5f);
    EXPECT_FLOAT_EQ(content.headPath[0].from.y, 0.25f);
    EXPECT_FLOAT_EQ(content.headPath[0].to.x, 1.0f);
}

// A plain function pointer suffices because the lambdas below capture nothing.
struct SymbolCase {
    const char* name;
    void (*mark)(Evaluation&);
};

class HiddenSymbolTest : public testing::TestWithParam<SymbolCase> {};

// Hiding a symbol is independent of the path: radiograph 2 has no symbol here, yet both segments
// that meet at it remain.
TEST_P(HiddenSymbolTest, LosesItsSymbolButKeepsItsPlaceOnThePath) {
    Evaluation data = pathData(3);
    GetParam().mark(data);
    const PathPlotContent content = pathPlotContent(data);
    ASSERT_EQ(content.cupSymbols.size(), 2u);
    // The list is closed up, so the second entry is radiograph 3. The stored number, not the
    // index, tells which radiograph a symbol belongs to.
    EXPECT_EQ(content.cupSymbols[0].radiograph, 1);
    EXPECT_EQ(content.cupSymbols[1].radiograph, 3);
    EXPECT_EQ(content.cupSymbols[1].centre, cupPlotPosition(data, 3));
    ASSERT_EQ(content.cupPath.size(), 2u);
    EXPECT_EQ(content.cupPath[0].to, cupPlotPosition(data, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Marks, HiddenSymbolTest,
    testing::Values(
        SymbolCase{"CupXExcluded", [](Evaluation& s) { s.analysis.cupX.excluded[2] = 1; }},
        SymbolCase{"CupYExcluded", [](Evaluation& s) { s.analysis.cupY.excluded[2] = 1; }},
        SymbolCase{"NoCupSymbol", [](Evaluation& s) { s.noCupSymbol[2] = 1; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PathPlotContent, SymbolsCarryTheirAngles) {
    Evaluation data = pathData(2);
    data.analysis.inclination.value[2] = 41.5f;
    data.analysis.anteversion.value[2] = 12.0f;
    const PathPlotContent content = pathPlotContent(data);
    ASSERT_EQ(content.cupSymbols.size(), 2u);
    // Exact comparison is right here, as the angles are passed on without arithmetic.
    EXPECT_EQ(content.cupSymbols[1].inclination, 41.5f);
    EXPECT_EQ(content.cupSymbols[1].anteversion, 12.0f);
}

struct SwitchCase {
    const char* name;
    bool cupSymbols, cupPath, headPath;
};

class SwitchTest : public testing::TestWithParam<SwitchCase> {};

// The shown flags are checked beside the segments because a path can be switched on and still be
// empty, as with a single radiograph. The grid depends on none of the three switches.
TEST_P(SwitchTest, EachSwitchShowsOnlyItsPart) {
    const SwitchCase& c = GetParam();
    Evaluation data = pathData(3);
    data.settings.cupSymbols = c.cupSymbols, data.settings.cupPath = c.cupPath,
    data.settings.headPath = c.headPath;
    const PathPlotContent content = pathPlotContent(data);
    EXPECT_EQ(!content.cupSymbols.empty(), c.cupSymbols);
    EXPECT_EQ(content.cupPathShown, c.cupPath);
    EXPECT_EQ(!content.cupPath.empty(), c.cupPath);
    EXPECT_EQ(content.headPathShown, c.headPath);
    EXPECT_EQ(!content.headPath.empty(), c.headPath);
    EXPECT_FALSE(content.grid.vertical.empty());
}

INSTANTIATE_TEST_SUITE_P(Switches, SwitchTest,
                         testing::Values(SwitchCase{"AllOn", true, true, true},
                                         SwitchCase{"AllOff", false, false, false},
                                         SwitchCase{"OnlySymbols", true, false, false},
                                         SwitchCase{"OnlyCupPath", false, true, false},
                                         SwitchCase{"OnlyHeadPath", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SideCase {
    const char* side;
    float expectedX;
};

class MirrorTest : public testing::TestWithParam<SideCase> {};

// For a right hip x changes its sign and y does not: a cup movement of (1, 0.5) is plotted at (-1,
// 0.5).
TEST_P(MirrorTest, LateralMovementPointsAwayFromTheMedialSide) {
    Evaluation data = pathData(2);
    data.file.sideOfProsthesis = GetParam().side;
    // Both differences are exact in single precision, so the points can be compared with
    // EXPECT_EQ.
    data.analysis.cupX.value[2] = data.analysis.cupX.value[1] + 1.0f;
    data.analysis.cupY.value[2] = data.analysis.cupY.value[1] + 0.5f;
    EXPECT_EQ(cupPlotPosition(data, 2), (PlotPoint{GetParam().expectedX, 0.5f}));
    const PathPlotContent content = pathPlotContent(data);
    // The symbol must use the same mirrored position as the path, or it would sit beside its own
    // point.
    EXPECT_EQ(content.cupSymbols[1].centre, (PlotPoint{GetParam().expectedX, 0.5f}));
}

INSTANTIATE_TEST_SUITE_P(Sides, MirrorTest,
                         testing::Values(SideCase{"right", -1.0f}, SideCase{"left", 1.0f}));

}  // namespace
}  // namespace oskaplot
