#include "windows/graphics/graph_drawing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analysis/view_preparation.h"
#include "tests/support/recording_canvas.h"

namespace oskaplot {
namespace {

using Kind = RecordedPrimitive::Kind;

// Four radiographs 100 days apart, value range -5..5, overlap map on.
MeasurementSet fourRadiographs() {
    MeasurementSet set;
    setProgramStartState(set);
    set.radiographCount = 4;
    for (int i = 1; i <= 4; ++i) set.timeDays[i] = static_cast<float>((i - 1) * 100);
    set.graphRanges.timeMin = 0;
    set.graphRanges.timeMax = 300;
    set.graphRanges.valueMin = -5;
    set.graphRanges.valueMax = 5;
    set.settings.overlapMap = true;
    return set;
}

struct Drawn {
    std::vector<RecordedPrimitive> frame, solidCurve, dottedCurve, overlap;
};

Drawn classify(const RecordingCanvas& canvas) {
    Drawn drawn;
    for (const RecordedPrimitive& p : canvas.lines()) {
        if (p.colour) {
            drawn.overlap.push_back(p);
        } else if (p.penWidth == 2) {
            drawn.solidCurve.push_back(p);
        } else if (p.penStyle == PenStyle::Dotted) {
            drawn.dottedCurve.push_back(p);
        } else {
            drawn.frame.push_back(p);
        }
    }
    return drawn;
}

Drawn drawSeriesA(MeasurementSet& set, const std::vector<int16_t>& flags,
                  const std::vector<float>& values, RecordingCanvas& canvas) {
    for (std::size_t k = 0; k < flags.size(); ++k) {
        set.headX.disconnected[static_cast<int>(k) + 1] = flags[k];
        set.headX.value[static_cast<int>(k) + 1] = values[k];
        set.cupX.disconnected[static_cast<int>(k) + 1] = 1;  // series B draws nothing
    }
    drawParameterGraph(canvas, parameterGraph(set, GraphPicture::XMigration));
    return classify(canvas);
}

struct Segment {
    int from, to;  // radiographs
    float heightFrom, heightTo;
};

struct CurveCase {
    const char* name;
    std::vector<int16_t> flags;
    std::vector<Segment> segments;
};

class SeriesCurveTest : public testing::TestWithParam<CurveCase> {};

// Heights are measured from radiograph 1's or 2's value; values chosen so that every
// difference is exact in single precision.
TEST_P(SeriesCurveTest, CutAtBreaksAndMeasuredFromFirstLinkedRadiograph) {
    MeasurementSet set = fourRadiographs();
    set.radiographCount = static_cast<int16_t>(GetParam().flags.size());
    RecordingCanvas canvas;
    const Drawn drawn = drawSeriesA(set, GetParam().flags, {1.5f, 2.0f, 3.25f, 0.5f}, canvas);
    ASSERT_EQ(drawn.solidCurve.size(), GetParam().segments.size());
    for (std::size_t s = 0; s < drawn.solidCurve.size(); ++s) {
        const Segment& expected = GetParam().segments[s];
        const RecordedPrimitive& line = drawn.solidCurve[s];
        EXPECT_EQ(line.x1, set.timeDays[expected.from]) << s;
        EXPECT_EQ(line.x2, set.timeDays[expected.to]) << s;
        EXPECT_FLOAT_EQ(line.y1, expected.heightFrom) << s;
        EXPECT_FLOAT_EQ(line.y2, expected.heightTo) << s;
        EXPECT_EQ(line.penStyle, PenStyle::Solid);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flags, SeriesCurveTest,
    testing::Values(CurveCase{"OneCurveThroughAll",
                              {0, 0, 0, 1},
                              {{1, 2, 0, 0.5f}, {2, 3, 0.5f, 1.75f}, {3, 4, 1.75f, -1}}},
                    CurveCase{"SecondPieceKeepsFirstReference",
                              {0, 1, 0, 1},
                              {{1, 2, 0, 0.5f}, {3, 4, 1.75f, -1}}},
                    CurveCase{"StartsAtSecondRadiograph", {1, 0, 1}, {{2, 3, 0, 1.25f}}},
                    CurveCase{"NoLinkNoCurve", {1, 1, 1, 1}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GraphFrameTest, UnlinkedSeriesLeavesTheFrameAlone) {
    MeasurementSet set = fourRadiographs();
    RecordingCanvas canvas;
    const Drawn drawn = drawSeriesA(set, {1, 1, 1, 1}, {1, 2, 3, 4}, canvas);
    // 11 grid lines, 4 radiograph lines, 3 ticks (91.25, 182.5, 273.75 days).
    EXPECT_EQ(drawn.frame.size(), 11u + 4u + 3u);
    EXPECT_TRUE(drawn.solidCurve.empty());
    EXPECT_TRUE(drawn.dottedCurve.empty());
}

TEST(GraphFrameTest, ScaleFromTheRangesThenClearThenSolidThinLines) {
    MeasurementSet set = fourRadiographs();
    RecordingCanvas canvas;
    canvas.setPenWidth(2);
    canvas.setPenStyle(PenStyle::Dotted);
    drawGraphFrame(canvas, graphFrame(set));
    const auto& p = canvas.primitives();
    ASSERT_GE(p.size(), 3u);
    EXPECT_EQ(p[0].kind, Kind::Scale);
    EXPECT_EQ(p[0].x1, 0);    // left: first radiograph
    EXPECT_EQ(p[0].y1, 5);    // top: value maximum
    EXPECT_EQ(p[0].x2, 300);  // width: the time range
    EXPECT_EQ(p[0].y2, -10);  // height negative: y grows upwards
    EXPECT_EQ(p[1].kind, Kind::Clear);
    for (const auto& line : canvas.lines()) {
        EXPECT_EQ(line.penWidth, 1);
        EXPECT_EQ(line.penStyle, PenStyle::Solid);
        EXPECT_FALSE(line.colour);
    }
}

TEST(GraphFrameTest, RadiographLinesSpanTheWholeHeight) {
    MeasurementSet set = fourRadiographs();
    const GraphFrame frame = graphFrame(set);
    ASSERT_EQ(frame.radiographLines.size(), 4u);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(frame.radiographLines[i - 1],
                  (GraphLine{set.timeDays[i], -5, set.timeDays[i], 5}));
}

TEST(GraphFrameTest, ScaleFactorTwoNarrowsGridAndTicks) {
    MeasurementSet set = fourRadiographs();
    set.radiographCount = 2;
    set.timeDays[2] = 400;
    set.graphRanges.timeMax = 400;
    set.graphRanges.valueMin = -2.5f;
    set.graphRanges.valueMax = 2.5f;
    const GraphFrame frame = graphFrame(set);
    std::vector<double> gridValues;
    for (const GraphLine& l : frame.gridLines) {
        EXPECT_EQ(l.x1, 0);
        EXPECT_EQ(l.x2, 400);
        EXPECT_EQ(l.y1, l.y2);
        gridValues.push_back(l.y1);
    }
    EXPECT_THAT(gridValues, testing::ElementsAre(-2, -1, 0, 1, 2));
    ASSERT_EQ(frame.timeTicks.size(), 4u);
    EXPECT_DOUBLE_EQ(frame.timeTicks[3].y2 - frame.timeTicks[3].y1, 0.25);
    EXPECT_DOUBLE_EQ(frame.timeTicks[0].y2 - frame.timeTicks[0].y1, 0.125);
    EXPECT_EQ(frame.timeTicks[0].y1, -2.5);
}

struct TickCase {
    float days;
    std::vector<int> longTicks;  // 1-based positions of the year ticks
    std::size_t count;
};

class TimeTickTest : public testing::TestWithParam<TickCase> {};

TEST_P(TimeTickTest, EveryQuarterYearUpToTheObservedRange) {
    MeasurementSet set = fourRadiographs();
    set.radiographCount = 2;
    set.timeDays[1] = 10;  // ticks count from the first radiograph
    set.timeDays[2] = 10 + GetParam().days;
    set.graphRanges.timeMin = set.timeDays[1];
    set.graphRanges.timeMax = set.timeDays[2];
    const GraphFrame frame = graphFrame(set);
    ASSERT_EQ(frame.timeTicks.size(), GetParam().count);
    std::vector<int> longTicks;
    for (std::size_t k = 0; k < frame.timeTicks.size(); ++k) {
        const GraphLine& tick = frame.timeTicks[k];
        EXPECT_DOUBLE_EQ(tick.x1, 10 + (k + 1) * 91.25);
        EXPECT_EQ(tick.x1, tick.x2);
        EXPECT_EQ(tick.y1, -5);
        const double height = tick.y2 - tick.y1;
        if (height == 0.5)
            longTicks.push_back(static_cast<int>(k) + 1);
        else
            EXPECT_EQ(height, 0.25);
    }
    EXPECT_EQ(longTicks, GetParam().longTicks);
}

INSTANTIATE_TEST_SUITE_P(Periods, TimeTickTest,
                         testing::Values(TickCase{760, {4, 8}, 8}, TickCase{730, {4, 8}, 8},
                                         TickCase{729, {4}, 7}, TickCase{61, {}, 0},
                                         TickCase{91.25f, {}, 1}));

TEST(GraphFrameTest, RangeNarrowerThanOneKeepsOnlyTheZeroLine) {
    MeasurementSet set = fourRadiographs();
    set.graphRanges.valueMin = -0.5f;
    set.graphRanges.valueMax = 0.5f;
    const GraphFrame frame = graphFrame(set);
    ASSERT_EQ(frame.gridLines.size(), 1u);
    EXPECT_EQ(frame.gridLines[0].y1, 0);
}

struct DenseGridCase {
    const char* name;
    float halfRange;  // 5 divided by the scale factor
    std::size_t gridLines;
};

class DenseGridTest : public testing::TestWithParam<DenseGridCase> {};

// Beyond 100,000 lines the grid would only blacken the picture (and near the single-precision
// limits never end): the whole grid goes, the rest of the frame stays.
TEST_P(DenseGridTest, AllGridLinesOrNone) {
    MeasurementSet set = fourRadiographs();
    set.graphRanges.valueMin = -GetParam().halfRange;
    set.graphRanges.valueMax = GetParam().halfRange;
    const GraphFrame frame = graphFrame(set);
    EXPECT_EQ(frame.gridLines.size(), GetParam().gridLines);
    EXPECT_EQ(frame.radiographLines.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(ScaleFactors, DenseGridTest,
                         testing::Values(DenseGridCase{"JustWithinTheCap", 49999.5f, 99999},
                                         DenseGridCase{"ScaleFactor0_0001", 5e4f, 0},
                                         DenseGridCase{"ScaleFactor1e_30", 5e30f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnmappableCase {
    const char* name;
    int16_t count;
    float firstDay, lastDay;
};

class UnmappableFrameTest : public testing::TestWithParam<UnmappableCase> {};

TEST_P(UnmappableFrameTest, ClearsAndDrawsNothing) {
    MeasurementSet set = fourRadiographs();
    set.radiographCount = GetParam().count;
    set.timeDays[1] = GetParam().firstDay;
    set.timeDays[GetParam().count > 0 ? GetParam().count : 1] = GetParam().lastDay;
    set.graphRanges.timeMin = GetParam().firstDay;
    set.graphRanges.timeMax = GetParam().lastDay;
    set.headX.spanningPairs[1] = 3;
    RecordingCanvas canvas;
    drawParameterGraph(canvas, parameterGraph(set, GraphPicture::XMigration));
    ASSERT_EQ(canvas.primitives().size(), 1u);
    EXPECT_EQ(canvas.primitives()[0].kind, Kind::Clear);
    EXPECT_EQ(canvas.penWidth(), 1);
    EXPECT_EQ(canvas.penStyle(), PenStyle::Solid);
}

INSTANTIATE_TEST_SUITE_P(Ranges, UnmappableFrameTest,
                         testing::Values(UnmappableCase{"OneRadiograph", 1, 0, 0},
                                         UnmappableCase{"SameTime", 4, 50, 50},
                                         UnmappableCase{"NoRadiograph", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParameterGraphTest, SeriesBDottedOverSeriesAThenPenBackToSolidThin) {
    MeasurementSet set = fourRadiographs();
    for (int k = 1; k <= 3; ++k) set.headX.disconnected[k] = set.cupX.disconnected[k] = 0;
    set.headX.disconnected[4] = set.cupX.disconnected[4] = 1;
    set.cupX.value[1] = 4;
    set.cupX.value[2] = 3;
    RecordingCanvas canvas;
    drawParameterGraph(canvas, parameterGraph(set, GraphPicture::XMigration));
    const Drawn drawn = classify(canvas);
    ASSERT_EQ(drawn.dottedCurve.size(), 3u);
    EXPECT_EQ(drawn.dottedCurve[0].penWidth, 1);
    EXPECT_EQ(drawn.dottedCurve[0].y1, 0);
    EXPECT_EQ(drawn.dottedCurve[0].y2, -1);
    EXPECT_EQ(drawn.dottedCurve[1].y2, -4);
    const auto lines = canvas.lines();
    EXPECT_EQ(lines[lines.size() - 4].penWidth, 2);  // last line of A just before B's three
    EXPECT_EQ(canvas.penWidth(), 1);
    EXPECT_EQ(canvas.penStyle(), PenStyle::Solid);
}

TEST(OverlapMapTest, StrokesHangFromTheTopOneTenthApart) {
    MeasurementSet set = fourRadiographs();
    set.headX.spanningPairs[1] = 3;
    set.headX.spanningPairs[2] = 0;
    set.headX.spanningPairs[3] = 1;
    set.cupX.spanningPairs[2] = 5;  // only the solid series' counts are drawn
    RecordingCanvas canvas;
    drawParameterGraph(canvas, parameterGraph(set, GraphPicture::XMigration));
    const Drawn drawn = classify(canvas);
    struct Stroke {
        double from, to, below;
    };
    const std::vector<Stroke> expected = {
        {0, 100, 0.1}, {0, 100, 0.2}, {0, 100, 0.3}, {200, 300, 0.1}};
    ASSERT_EQ(drawn.overlap.size(), expected.size());
    for (std::size_t s = 0; s < expected.size(); ++s) {
        const RecordedPrimitive& line = drawn.overlap[s];
        EXPECT_EQ(line.x1, expected[s].from);
        EXPECT_EQ(line.x2, expected[s].to);
        EXPECT_DOUBLE_EQ(line.y1, 5 - expected[s].below);
        EXPECT_EQ(line.y1, line.y2);
        EXPECT_EQ(*line.colour, (Colour{0xFF, 0, 0}));
        EXPECT_EQ(line.penWidth, 1);
        EXPECT_EQ(line.penStyle, PenStyle::Solid);
    }
    const auto& last = canvas.primitives().back();
    EXPECT_TRUE(last.colour.has_value());  // strokes are drawn over both curves
}

// After the button's preparation only the overlap counts of the graphs' first series remain,
// and the wear graph's first series has none left.
TEST(OverlapMapTest, PreparedSetShowsNoStrokesOnTheWearGraph) {
    MeasurementSet set = fourRadiographs();
    for (int i = 1; i <= 4; ++i) {
        for (auto* lines : {&set.yLineDistances, &set.xLineDistances})
            for (RadiographArray<float>& d : *lines) d[i] = 40;
        for (Parameter p : kAllParameters) set.series(p).raw[i] = static_cast<float>(i);
    }
    prepareGraphicsView(set);
    for (GraphPicture picture : kGraphPictures) {
        RecordingCanvas canvas;
        drawParameterGraph(canvas, parameterGraph(set, picture));
        if (picture == GraphPicture::Wear)
            EXPECT_TRUE(classify(canvas).overlap.empty());
        else
            EXPECT_FALSE(classify(canvas).overlap.empty()) << static_cast<int>(picture);
    }
}

class OverlapSwitchTest : public testing::TestWithParam<bool> {};

TEST_P(OverlapSwitchTest, OnlyTheSwitchedOnMapDrawsStrokes) {
    MeasurementSet set = fourRadiographs();
    set.settings.overlapMap = GetParam();
    set.headX.spanningPairs[1] = 2;
    RecordingCanvas canvas;
    drawParameterGraph(canvas, parameterGraph(set, GraphPicture::XMigration));
    EXPECT_EQ(classify(canvas).overlap.size(), GetParam() ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, OverlapSwitchTest, testing::Bool());

struct PictureCase {
    GraphPicture picture;
    Parameter a, b;
};

class GraphPictureTest : public testing::TestWithParam<PictureCase> {};

// Each picture draws its own pair: A gets a step of 1, B a step of 2.
TEST_P(GraphPictureTest, DrawsItsTwoSeriesAndTheOverlapOfTheFirst) {
    MeasurementSet set = fourRadiographs();
    set.radiographCount = 2;
    set.graphRanges.timeMax = 100;
    for (Parameter p : kAllParameters) set.series(p).disconnected[1] = 1;
    set.series(GetParam().a).disconnected[1] = 0;
    set.series(GetParam().a).value[2] = 1;
    set.series(GetParam().a).spanningPairs[1] = 1;
    set.series(GetParam().b).disconnected[1] = 0;
    set.series(GetParam().b).value[2] = 2;
    RecordingCanvas canvas;
    drawParameterGraph(canvas, parameterGraph(set, GetParam().picture));
    const Drawn drawn = classify(canvas);
    ASSERT_EQ(drawn.solidCurve.size(), 1u);
    EXPECT_EQ(drawn.solidCurve[0].y2, 1);
    ASSERT_EQ(drawn.dottedCurve.size(), 1u);
    EXPECT_EQ(drawn.dottedCurve[0].y2, 2);
    EXPECT_EQ(drawn.overlap.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, GraphPictureTest,
    testing::Values(PictureCase{GraphPicture::XMigration, Parameter::HeadX, Parameter::CupX},
                    PictureCase{GraphPicture::YMigration, Parameter::HeadY, Parameter::CupY},
                    PictureCase{GraphPicture::CupAngles, Parameter::Inclination,
                                Parameter::Anteversion},
                    PictureCase{GraphPicture::Wear, Parameter::WearX, Parameter::WearY}));

}  // namespace
}  // namespace oskaplot
