/*
 * Checks what the path plot draws by sending it to a recording canvas and examining the recorded
 * primitives, so no images are compared. plotData builds the input, pathPlotContent derives the
 * content, drawPathPlot draws it, and stagesOf sorts the primitives into grid, axes, circle, cup
 * symbols and the two paths. That sorting rests on pen style, pen width and drawing order, so a
 * change to these in the plot has to be matched there. The shape tests draw through the path
 * figure instead, on a canvas given its pixel size first.
 */
#include "windows/path/path_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/recording_canvas.h"
#include "windows/path/path_figures.h"

namespace oskaplot {
namespace {

using Kind = RecordedPrimitive::Kind;

// n radiographs, a left hip with every switch on and the ranges of new origin (x, y) at an
// inverse scale, as the main window's KINEPLOT button sets them.
Evaluation plotData(int n, float originX = 0, float originY = -2, float inverseScale = 1) {
    Evaluation data;
    data.file.radiographCount = static_cast<int16_t>(n);
    data.file.sideOfProsthesis = "left";
    data.settings.cupSymbols = data.settings.cupPath = data.settings.headPath = true;
    data.settings.inverseScale = inverseScale;
    data.settings.newOriginX = originX;
    data.settings.newOriginY = originY;
    // The series are filled from index 1, with a fixed step between radiographs: number 4 has its
    // head at (6.5, 1.75) and its cup at (-2.4, 3.2). No two radiographs share an x, so a
    // segment's start tells which radiograph it belongs to.
    for (int i = 1; i <= n; ++i) {
        const auto step = static_cast<float>(i - 1);
        data.analysis.headX.value[i] = 5 + 0.5f * step,
        data.analysis.headY.value[i] = 1 + 0.25f * step;
        data.analysis.cupX.value[i] = -3 + 0.2f * step,
        data.analysis.cupY.value[i] = 2 + 0.4f * step;
        data.analysis.inclination.value[i] = 45, data.analysis.anteversion.value[i] = 15;
    }
    return data;
}

// The primitives of one drawing split into its stages.
struct Stages {
    std::vector<RecordedPrimitive> head, grid, axes, circles, symbolLines, cupPath, headPath;
};

// The first two primitives are taken as the head without a look at their kind, which is left to
// the tests. A thin solid line counts as grid until the circle has been seen and as part of a cup
// symbol afterwards, since the pen alone can't tell the two apart.
Stages stagesOf(const RecordingCanvas& canvas) {
    Stages s;
    const auto& p = canvas.primitives();
    s.head.assign(p.begin(), p.begin() + std::min<std::size_t>(2, p.size()));
    bool pastAxes = false;
    for (std::size_t k = 2; k < p.size(); ++k) {
        const RecordedPrimitive& r = p[k];
        if (r.kind == Kind::Circle) {
            s.circles.push_back(r), pastAxes = true;
        } else if (r.penStyle == PenStyle::DashDotDot) {
            s.axes.push_back(r);
        } else if (r.penStyle == PenStyle::Dotted) {
            // Style is looked at before width, so a dotted line counts as cup path whatever its
            // width.
            s.cupPath.push_back(r);
        } else if (r.penWidth == 2) {
            s.headPath.push_back(r);
        } else {
            (pastAxes ? s.symbolLines : s.grid).push_back(r);
        }
    }
    return s;
}

// The opening and the axis, 13 dome chords and 25 rim chords: 40 lines, at indices 0 and 1, 2 to
// 14 and 15 to 39.
constexpr std::size_t kLinesPerSymbol = 2 + 13 + 25;

// Positions come back in drawing order, not sorted, so the expected lists below also fix the order
// in which the grid is drawn.
std::vector<double> verticalGridX(const Stages& s) {
    std::vector<double> xs;
    for (const auto& r : s.grid)
        if (r.x1 == r.x2) xs.push_back(r.x1);
    return xs;
}

std::vector<double> horizontalGridY(const Stages& s) {
    std::vector<double> ys;
    for (const auto& r : s.grid)
        if (r.y1 == r.y2) ys.push_back(r.y1);
    return ys;
}

TEST(DrawPathPlot, SingleRadiographShowsGridAxesCircleAndOneSymbol) {
    RecordingCanvas canvas;
    drawPathPlot(pathPlotContent(plotData(1)), canvas);
    const Stages s = stagesOf(canvas);

    ASSERT_EQ(s.head.size(), 2u);
    EXPECT_EQ(s.head[0].kind, Kind::Scale);
    // A Scale primitive holds the left and top edges in x1 and y1 and the signed width and height
    // in x2 and y2. With origin (0, -2), y runs from 5 down to 5 - 6 = -1, so the negative height
    // makes y grow upwards.
    EXPECT_EQ(s.head[0].x1, -3);
    EXPECT_EQ(s.head[0].y1, 5);
    EXPECT_EQ(s.head[0].x2, 6);
    EXPECT_EQ(s.head[0].y2, -6);
    EXPECT_EQ(s.head[1].kind, Kind::Clear);

    // No line at 0 in either list, because the axes are drawn there: six lines each way instead of
    // seven.
    EXPECT_EQ(verticalGridX(s), (std::vector<double>{1, 2, 3, -1, -2, -3}));
    EXPECT_EQ(horizontalGridY(s), (std::vector<double>{-1, 1, 2, 3, 4, 5}));
    for (const auto& r : s.grid) {
        EXPECT_FALSE(r.colour.has_value());
        const bool vertical = r.x1 == r.x2;
        EXPECT_TRUE(vertical ? (r.y1 == -1 && r.y2 == 5) : (r.x1 == -3 && r.x2 == 3));
    }

    ASSERT_EQ(s.axes.size(), 2u);
    EXPECT_EQ(s.axes[0].colour, (Colour{15, 0, 0}));
    EXPECT_TRUE(s.axes[0].x1 == 0 && s.axes[0].x2 == 0 && s.axes[0].y1 == -1 && s.axes[0].y2 == 5);
    EXPECT_FALSE(s.axes[1].colour.has_value());
    EXPECT_TRUE(s.axes[1].y1 == 0 && s.axes[1].y2 == 0 && s.axes[1].x1 == -3 && s.axes[1].x2 == 3);

    ASSERT_EQ(s.circles.size(), 1u);
    EXPECT_EQ(s.circles[0].x1, 0);
    EXPECT_EQ(s.circles[0].y1, 0);
    EXPECT_FLOAT_EQ(static_cast<float>(s.circles[0].x2), 0.03f);

    ASSERT_EQ(s.symbolLines.size(), kLinesPerSymbol);
    // The opening line passes through the symbol's centre, the origin.
    EXPECT_NEAR(s.symbolLines[0].x1 + s.symbolLines[0].x2, 0, 1e-6);
    EXPECT_NEAR(s.symbolLines[0].y1 + s.symbolLines[0].y2, 0, 1e-6);
    EXPECT_TRUE(s.cupPath.empty());
    EXPECT_TRUE(s.headPath.empty());
    // The pen must be back in its plain state, or whatever is drawn next on the canvas would
    // inherit the last stage's style and width.
    EXPECT_EQ(canvas.penStyle(), PenStyle::Solid);
    EXPECT_EQ(canvas.penWidth(), 1);
}

// The segment removed is the one that starts at radiograph step, so with four radiographs step
// runs from 1 to 3.
struct BreakCase {
    const char* name;
    bool head, ySeries;
    int step;
};

class DrawPathBreakTest : public testing::TestWithParam<BreakCase> {};

TEST_P(DrawPathBreakTest, AFlagRemovesExactlyThatSegment) {
    const BreakCase& c = GetParam();
    Evaluation data = plotData(4);
    SeriesAnalysis& flagged = c.head ? (c.ySeries ? data.analysis.headY : data.analysis.headX)
                                     : (c.ySeries ? data.analysis.cupY : data.analysis.cupX);
    flagged.disconnected[c.step] = 1;
    RecordingCanvas canvas;
    const PathPlotContent content = pathPlotContent(data);
    drawPathPlot(content, canvas);
    const PathFlags& flags = content.flags;
    // A flag in either the X or the Y series ends up in one flag per step, kept apart for head and
    // cup. The path that isn't flagged therefore still has its 4 - 1 = 3 segments.
    EXPECT_EQ((c.head ? flags.headDisconnected : flags.cupDisconnected)[c.step], 1);
    const Stages s = stagesOf(canvas);
    const auto& cut = c.head ? s.headPath : s.cupPath;
    const auto& whole = c.head ? s.cupPath : s.headPath;
    EXPECT_EQ(whole.size(), 3u);
    ASSERT_EQ(cut.size(), 2u);
    const SeriesAnalysis& x = c.head ? data.analysis.headX : data.analysis.cupX;
    const SeriesAnalysis& y = c.head ? data.analysis.headY : data.analysis.cupY;
    std::vector<int> starts;  // radiograph each drawn segment starts from
    // Points are drawn relative to the first radiograph, so that position is subtracted before
    // comparing. A start that matches no radiograph adds nothing and shows up as a missing entry.
    // For CupX with step 3 the starts must be 1 and 2.
    for (const auto& r : cut)
        for (int i = 1; i <= 3; ++i)
            if (std::abs(r.x1 - (x.value[i] - x.value[1])) < 1e-6 &&
                std::abs(r.y1 - (y.value[i] - y.value[1])) < 1e-6)
                starts.push_back(i);
    std::vector<int> expected;
    for (int i = 1; i <= 3; ++i)
        if (i != c.step) expected.push_back(i);
    EXPECT_EQ(starts, expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, DrawPathBreakTest,
                         testing::Values(BreakCase{"HeadX", true, false, 1},
                                         BreakCase{"HeadY", true, true, 2},
                                         BreakCase{"CupX", false, false, 3},
                                         BreakCase{"CupY", false, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawPathPlot, HiddenSymbolsKeepTheirPlaceOnThePath) {
    Evaluation data = plotData(4);
    // Two ways to hide a symbol: an excluded value for radiograph 2, the symbol flag for
    // radiograph 3. Symbols 1 and 4 remain, 2 * 40 = 80 lines, while the path still runs through
    // all four points.
    data.analysis.cupX.excluded[2] = 1;
    data.noCupSymbol[3] = 1;
    RecordingCanvas canvas;
    drawPathPlot(pathPlotContent(data), canvas);
    const Stages s = stagesOf(canvas);
    EXPECT_EQ(s.symbolLines.size(), 2 * kLinesPerSymbol);
    ASSERT_EQ(s.cupPath.size(), 3u);
    EXPECT_FLOAT_EQ(static_cast<float>(s.cupPath[1].x1),
                    data.analysis.cupX.value[2] - data.analysis.cupX.value[1]);
    EXPECT_FLOAT_EQ(static_cast<float>(s.cupPath[2].y1),
                    data.analysis.cupY.value[3] - data.analysis.cupY.value[1]);
}

TEST(DrawPathPlot, AllSwitchesOffLeaveGridAxesAndCircle) {
    Evaluation data = plotData(3);
    data.settings.cupSymbols = data.settings.cupPath = data.settings.headPath = false;
    RecordingCanvas canvas;
    drawPathPlot(pathPlotContent(data), canvas);
    const Stages s = stagesOf(canvas);
    EXPECT_EQ(s.grid.size(), 12u);
    EXPECT_EQ(s.axes.size(), 2u);
    EXPECT_EQ(s.circles.size(), 1u);
    EXPECT_TRUE(s.symbolLines.empty());
    EXPECT_TRUE(s.cupPath.empty());
    EXPECT_TRUE(s.headPath.empty());
}

TEST(DrawPathPlot, NewOriginMovesTheGridAndAxis) {
    RecordingCanvas canvas;
    drawPathPlot(pathPlotContent(plotData(1, 1, -2)), canvas);
    const Stages s = stagesOf(canvas);
    // The new origin is subtracted from the range: -3 - 1 to 3 - 1 gives -4 to 2.
    EXPECT_EQ(verticalGridX(s), (std::vector<double>{1, 2, -1, -2, -3, -4}));
    EXPECT_EQ(s.head[0].x1, -4);  // so the axis at 0 lies a sixth of the width right of centre
}

TEST(DrawPathPlot, ScaleFactorTwoHalvesTheRangeAndTheSymbols) {
    RecordingCanvas canvas;
    drawPathPlot(pathPlotContent(plotData(1, 0, -2, 0.5f)), canvas);
    const Stages s = stagesOf(canvas);
    // Both ranges shrink by 0.5, x to -1.5 to 1.5 and y to -0.5 to 2.5, which leaves these whole
    // millimetres.
    EXPECT_EQ(verticalGridX(s), (std::vector<double>{1, -1}));
    EXPECT_EQ(horizontalGridY(s), (std::vector<double>{1, 2}));
    ASSERT_EQ(s.symbolLines.size(), kLinesPerSymbol);
    const auto& opening = s.symbolLines[0];
    // The opening reaches s to either side of the centre and s follows the inverse scale: 2 * 0.5
    // = 1. In a range of 3 instead of 6 the symbol keeps its share of the picture.
    EXPECT_NEAR(std::hypot(opening.x2 - opening.x1, opening.y2 - opening.y1), 1.0, 1e-6);
}

class DrawPathSideTest : public testing::TestWithParam<std::pair<const char*, double>> {};

TEST_P(DrawPathSideTest, LateralCupMovementPerSide) {
    Evaluation data = plotData(2);
    data.file.sideOfProsthesis = GetParam().first;
    // The cup moves by 1 along x and not at all in y. A left hip keeps the sign, a right hip is
    // drawn mirrored, at -1.
    data.analysis.cupX.value[2] = data.analysis.cupX.value[1] + 1;
    data.analysis.cupY.value[2] = data.analysis.cupY.value[1];
    RecordingCanvas canvas;
    drawPathPlot(pathPlotContent(data), canvas);
    const Stages s = stagesOf(canvas);
    ASSERT_EQ(s.cupPath.size(), 1u);
    EXPECT_EQ(s.cupPath[0].x1, 0);
    EXPECT_EQ(s.cupPath[0].x2, GetParam().second);
    EXPECT_EQ(s.cupPath[0].y2, 0);
}

INSTANTIATE_TEST_SUITE_P(Sides, DrawPathSideTest,
                         testing::Values(std::pair<const char*, double>{"right", -1.0},
                                         std::pair<const char*, double>{"left", 1.0}));

TEST(DrawPathPlot, RangesOfNoExtentOnlyClear) {
    Evaluation data = plotData(2);
    data.settings.inverseScale = 0;  // ranges of no extent
    RecordingCanvas canvas;
    drawPathPlot(pathPlotContent(data), canvas);
    // Not even a Scale is recorded: with a width and height of 0 there is nothing to divide by
    // when units are turned into pixels.
    ASSERT_EQ(canvas.primitives().size(), 1u);
    EXPECT_EQ(canvas.primitives()[0].kind, Kind::Clear);
}

// The path figure drawn on pictures of three shapes (wide, tall, the window's design), also with
// a negative scale factor: one scale across and down, so grid cells and cup symbols keep their
// shape; the designed area stays centred and wholly visible, and the grid fills the picture.
struct ShapeCase {
    const char* name;
    CanvasSize area;
    float inverseScale;
};

class PathPlotShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(PathPlotShapeTest, GridCellsSquareAndCentred) {
    const ShapeCase& c = GetParam();
    Evaluation data = plotData(3, 0.5f, -2, c.inverseScale);
    // Not plotData's 45: two equally long lines at right angles, both at 45 degrees to the
    // picture's edges, stay equal under any stretch across or down. At 30 degrees the length
    // comparison at the end can notice one.
    data.analysis.inclination.value[1] = 30;
    data.analysis.anteversion.value[1] = 90;  // a rim that is a circle of the opening's radius
    RecordingCanvas canvas;
    // Set before drawing, because the ranges are fitted to this area. At scale 1 a picture of 800
    // x 300 gets 300 / 6 = 50 pixels per millimetre and so shows 16 across instead of 6.
    canvas.setAreaSize(c.area);
    pathFigures().pictures.front().draw(canvas, data, {});
    const Stages s = stagesOf(canvas);
    ASSERT_EQ(s.head[0].kind, Kind::Scale);
    const double left = s.head[0].x1, top = s.head[0].y1;
    const double width = s.head[0].x2, height = s.head[0].y2;
    const auto pixelX = [&](double x) { return (x - left) * c.area.width / width; };
    const auto pixelY = [&](double y) { return (y - top) * c.area.height / height; };

    // One millimetre as many pixels across as down, in the grid's own lines.
    const std::vector<double> xs = verticalGridX(s), ys = horizontalGridY(s);
    // Two lines are needed to measure a spacing. WideAtScaleTwo just has them: its y range of -0.5
    // to 2.5 holds lines at 1 and 2.
    ASSERT_GE(xs.size(), 2u);
    ASSERT_GE(ys.size(), 2u);
    EXPECT_NEAR(std::abs((pixelX(xs[1]) - pixelX(xs[0])) / (xs[1] - xs[0])),
                std::abs((pixelY(ys[1]) - pixelY(ys[0])) / (ys[1] - ys[0])), 1e-6);
    // The centre of the designed area in the picture's centre, that area inside the picture.
    const double centreX = -0.5 * c.inverseScale, centreY = 2 * c.inverseScale;
    EXPECT_NEAR(pixelX(centreX), c.area.width / 2, 1e-3);
    EXPECT_NEAR(pixelY(centreY), c.area.height / 2, 1e-3);
    // The shorter side of the picture shows exactly the designed 6 units times the scale, the
    // longer side shows more. Width and height change sign with the scale factor, hence the
    // absolute values.
    const double halfSide = 3 * std::abs(c.inverseScale);
    EXPECT_NEAR(std::min(std::abs(width), std::abs(height)), 2 * halfSide, 1e-5);
    // Every whole millimetre of the picture has its line, to the picture's edges.
    const auto count = [](double a, double b) {
        // For the wide picture at scale 1, x runs from -8.5 to 7.5: 7 - (-8) + 1 = 16 whole
        // numbers, less the one at 0, makes 15 lines.
        double n = std::floor(std::max(a, b)) - std::ceil(std::min(a, b)) + 1;
        if (std::min(a, b) <= 0 && std::max(a, b) >= 0) n -= 1;  // no grid line at 0
        return static_cast<std::size_t>(n);
    };
    EXPECT_EQ(xs.size(), count(left, left + width));
    EXPECT_EQ(ys.size(), count(top, top + height));
    for (const auto& r : s.grid) {
        const bool vertical = r.x1 == r.x2;
        // Vertical lines run from the bottom edge to the top, so pixel y falls by the full height
        // from y1 to y2.
        EXPECT_NEAR(pixelY(vertical ? r.y1 : r.y2) - pixelY(vertical ? r.y2 : r.y1),
                    vertical ? c.area.height : 0, 1e-3);
        EXPECT_NEAR(pixelX(vertical ? r.x2 : r.x2) - pixelX(vertical ? r.x1 : r.x1),
                    vertical ? 0 : c.area.width, 1e-3);
    }

    // The symbol's opening and its axis (anteversion 90) are equally long on the picture.
    ASSERT_GE(s.symbolLines.size(), 2u);
    const auto pixelLength = [&](const RecordedPrimitive& r) {
        return std::hypot(pixelX(r.x2) - pixelX(r.x1), pixelY(r.y2) - pixelY(r.y1));
    };
    EXPECT_NEAR(pixelLength(s.symbolLines[0]), pixelLength(s.symbolLines[1]), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PathPlotShapeTest,
                         testing::Values(ShapeCase{"Wide", {800, 300}, 1},
                                         ShapeCase{"Tall", {300, 800}, 1},
                                         ShapeCase{"Design", {399, 391}, 1},
                                         ShapeCase{"Square", {400, 400}, 1},
                                         ShapeCase{"WideAtScaleTwo", {800, 300}, 0.5f},
                                         ShapeCase{"WideAtANegativeScale", {800, 300}, -1},
                                         ShapeCase{"TallAtANegativeScale", {300, 800}, -0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawCupSymbol, OpeningAxisDomeAndRimInOrder) {
    Evaluation data = plotData(1);
    data.file.sideOfProsthesis = "right";
    const float inclination = 0, anteversion = 90;
    RecordingCanvas canvas;
    drawCupSymbol(cupSymbol(inclination, anteversion, {1, 2}, cupSymbolScale(data)), canvas);
    const auto lines = canvas.lines();
    ASSERT_EQ(lines.size(), kLinesPerSymbol);
    EXPECT_NEAR(lines[0].x1, 2, 1e-6);  // opening from (x + s, y) to (x - s, y)
    EXPECT_NEAR(lines[0].x2, 0, 1e-6);
    EXPECT_NEAR(lines[1].y2, 3, 1e-6);            // the axis towards the dome
    EXPECT_NEAR(lines[2].x1, lines[2].x2, 1e-6);  // the dome's first chord has no length
    // The dome takes indices 2 to 14: after the empty first chord, six chords lead up to the top
    // at 8 and six more down to the end at 14.
    EXPECT_NEAR(lines[8].y2, 3, 1e-6);            // the dome's top
    EXPECT_NEAR(lines[14].x2, 0, 1e-6);           // the dome ends at the opening's other end
    for (const auto& r : lines) EXPECT_EQ(r.penStyle, PenStyle::Solid);
}

}  // namespace
}  // namespace oskaplot
