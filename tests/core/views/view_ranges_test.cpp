// The plot ranges each view computes from the evaluated file and the settings.
#include <gtest/gtest.h>

#include "core/views/comparability/comparability_content.h"
#include "core/views/graphics/graph_content.h"
#include "core/views/path/path_plot_geometry.h"

namespace oskaplot {
namespace {

// Checks the plot limits of the views: the two time plots take theirs from the radiograph times
// and the inverse scale, the path plot from the settings alone. The helper fills timeDays from
// index 1, since the counter rises before each store, and sets the count to the last index used;
// an empty list leaves the count at 0.
Evaluation atTimes(std::initializer_list<float> times) {
    Evaluation data;
    int i = 0;
    for (float t : times) data.file.timeDays[++i] = t;
    data.file.radiographCount = static_cast<int16_t>(i);
    return data;
}

TEST(GraphRanges, SpanTheRadiographsAndFiveScaledUnits) {
    Evaluation data = atTimes({0, 100, 300});
    // Five units times 0.5 give 2.5 on either side of zero.
    data.settings.inverseScale = 0.5f;
    const TimePlotRanges r = graphRanges(data);
    EXPECT_EQ(r.timeMin, 0.0f);
    EXPECT_EQ(r.timeMax, 300.0f);
    EXPECT_EQ(r.valueMin, -2.5f);
    EXPECT_EQ(r.valueMax, 2.5f);
}

TEST(GraphRanges, WithoutRadiographsReadNoMissingSlot) {
    // With a count of 0 there is no first or last radiograph, and both time limits must be 0.
    const TimePlotRanges r = graphRanges(atTimes({}));
    EXPECT_EQ(r.timeMin, 0.0f);
    EXPECT_EQ(r.timeMax, 0.0f);
}

TEST(ComparabilityRanges, SpanTheRadiographsAndFifteenScaledUnits) {
    // A first time of 5 shows that the range starts at the first radiograph and not at a fixed 0;
    // fifteen units times 2 give the 30.
    Evaluation data = atTimes({5, 100, 300});
    data.settings.inverseScale = 2;
    const TimePlotRanges r = comparabilityRanges(data);
    EXPECT_EQ(r.timeMin, 5.0f);
    EXPECT_EQ(r.timeMax, 300.0f);
    EXPECT_EQ(r.valueMin, -30.0f);
    EXPECT_EQ(r.valueMax, 30.0f);
}

struct PathRangeCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    float originX;
    float originY;
    float inverseScale;
    float xMin, xMax, yMin, yMax;
};

class PathRanges : public ::testing::TestWithParam<PathRangeCase> {};

// The expected limits are (-origin - 3) and (-origin + 3), each times the inverse scale. Origin y
// -2 at scale 0.5 gives (2 - 3) * 0.5 = -0.5 and (2 + 3) * 0.5 = 2.5; origin x 1 at scale 1 gives
// -4 and 2.
TEST_P(PathRanges, CentreOnTheNewOrigin) {
    const PathRangeCase& c = GetParam();
    Settings settings;
    settings.newOriginX = c.originX;
    settings.newOriginY = c.originY;
    settings.inverseScale = c.inverseScale;
    const PathPlotRanges r = pathRanges(settings);
    EXPECT_FLOAT_EQ(r.left, c.xMin);
    EXPECT_FLOAT_EQ(r.right, c.xMax);
    EXPECT_FLOAT_EQ(r.bottom, c.yMin);
    EXPECT_FLOAT_EQ(r.top, c.yMax);
}

// The entered origin y is held 2 mm lower: an entered 0 is -2.
INSTANTIATE_TEST_SUITE_P(Cases, PathRanges,
                         ::testing::Values(PathRangeCase{"Defaults", 0, -2, 1, -3, 3, -1, 5},
                                           PathRangeCase{"OriginX1", 1, -2, 1, -4, 2, -1, 5},
                                           PathRangeCase{"OriginY2", 0, 0, 1, -3, 3, -3, 3},
                                           PathRangeCase{"ScaleFactor2", 0, -2, 0.5f, -1.5f, 1.5f,
                                                         -0.5f, 2.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace oskaplot
