// One grid rule for every view: a negative scale factor turns the plots' ranges round, and each
// view still draws every whole-unit grid line of the range, the lines the same factor without
// its sign gives; the graphs' ticks and overlap strokes stay inside the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/data/settings_rules.h"
#include "core/views/comparability/comparability_content.h"
#include "core/views/graphics/graph_content.h"
#include "core/views/path/path_plot_geometry.h"
#include "tests/support/evaluated_file.h"

namespace oskaplot {
namespace {

Evaluation evaluatedWithScale(const std::string& factor) {
    Settings settings;
    settings.inverseScale = inverseScaleFromText(factor).value();
    settings.overlapMap = true;
    return test::evaluatedFile(OSKAPLOT_EXAMPLES_DIR, "P1.dat", settings);
}

std::vector<double> graphGridValues(const Evaluation& data) {
    std::vector<double> values;
    for (const GraphLine& line : graphFrame(data).gridLines) values.push_back(line.y1);
    return values;
}

std::vector<double> comparabilityGridValues(const Evaluation& data) {
    std::vector<double> values;
    for (const PlotLine& line : comparabilityPlot(data, GridDistances::YLines).gridLines)
        values.push_back(line.y1);
    return values;
}

// Whole numbers from -limit to limit, bottom to top.
std::vector<double> wholeNumbersWithin(double limit) {
    std::vector<double> values;
    for (double y = -std::floor(limit); y <= limit; y += 1) values.push_back(y);
    return values;
}

// Upwards from 0, then downwards from 1, as the comparability plots draw them.
std::vector<double> upThenDownWithin(double limit) {
    std::vector<double> values;
    for (double y = 0; y <= limit; y += 1) values.push_back(y);
    for (double y = 1; y >= -limit; y -= 1) values.push_back(y);
    return values;
}

bool within(double y, double a, double b) {
    return y >= std::min(a, b) && y <= std::max(a, b);
}

struct ScaleCase {
    const char* name;
    const char* factor;
    const char* unsignedFactor;  // the same factor without its sign
    double graphLimit, comparabilityLimit;
};

class ReversedRangeGridTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(ReversedRangeGridTest, EveryViewDrawsTheGridOfItsRange) {
    const ScaleCase& c = GetParam();
    const Evaluation data = evaluatedWithScale(c.factor);
    const Evaluation unsignedData = evaluatedWithScale(c.unsignedFactor);

    EXPECT_EQ(graphGridValues(data), wholeNumbersWithin(c.graphLimit));
    EXPECT_EQ(comparabilityGridValues(data), upThenDownWithin(c.comparabilityLimit));

    // The path plot's ranges of a negative factor are those of the unsigned one negated: the
    // same lines, negated, all inside the plot.
    const bool reversed = c.factor[0] == '-';
    const auto positions = [reversed](std::vector<double> v, bool negate) {
        if (negate && reversed)
            for (double& x : v) x = -x;
        std::sort(v.begin(), v.end());
        return v;
    };
    const PathPlotContent path = pathPlotContent(data);
    const PathPlotContent unsignedPath = pathPlotContent(unsignedData);
    EXPECT_FALSE(path.grid.vertical.empty());
    EXPECT_FALSE(path.grid.horizontal.empty());
    EXPECT_EQ(positions(path.grid.vertical, false), positions(unsignedPath.grid.vertical, true));
    EXPECT_EQ(positions(path.grid.horizontal, false),
              positions(unsignedPath.grid.horizontal, true));
    const PathPlotRanges& r = path.ranges;
    for (double x : path.grid.vertical) EXPECT_TRUE(within(x, r.left, r.right)) << x;
    for (double y : path.grid.horizontal) EXPECT_TRUE(within(y, r.bottom, r.top)) << y;
}

TEST_P(ReversedRangeGridTest, TicksAndOverlapStrokesStayInsideTheGraph) {
    const Evaluation data = evaluatedWithScale(GetParam().factor);
    const TimePlotRanges ranges = graphRanges(data);
    const GraphFrame frame = graphFrame(data);
    ASSERT_FALSE(frame.timeTicks.empty());
    for (const GraphLine& tick : frame.timeTicks) {
        EXPECT_EQ(tick.y1, ranges.valueMin);  // from the bottom edge
        EXPECT_TRUE(within(tick.y2, ranges.valueMin, ranges.valueMax)) << tick.y2;
    }
    const ParameterGraph graph =
        parameterGraph(data, data.analysis.headX, data.analysis.cupX, true);
    ASSERT_FALSE(graph.overlap.empty());
    for (const GraphLine& stroke : graph.overlap)
        EXPECT_TRUE(within(stroke.y1, ranges.valueMin, ranges.valueMax)) << stroke.y1;
}

INSTANTIATE_TEST_SUITE_P(ScaleFactors, ReversedRangeGridTest,
                         testing::Values(ScaleCase{"One", "1", "1", 5, 15},
                                         ScaleCase{"Two", "2", "2", 2.5, 7.5},
                                         ScaleCase{"Half", "0.5", "0.5", 10, 30},
                                         ScaleCase{"MinusOne", "-1", "1", 5, 15},
                                         ScaleCase{"MinusTwo", "-2", "2", 2.5, 7.5},
                                         ScaleCase{"MinusHalf", "-0.5", "0.5", 10, 30},
                                         ScaleCase{"MinusThree", "-3", "3", 5.0 / 3, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace oskaplot
