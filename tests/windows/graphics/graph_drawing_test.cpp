/*
 * Checks the parameter graphs through the primitives they leave on a RecordingCanvas, so no window
 * or pixel is involved. A test starts from fourRadiographs, changes the fields it is about, passes
 * the data through parameterGraph and drawParameterGraph, and compares the record; several frame
 * tests stop earlier and read the geometry that graphFrame returns. The record is one list in
 * drawing order, and classify sorts its lines by colour and pen into frame, curves and overlap
 * strokes. Radiographs count from 1, while the recorded lists count from 0.
 */
#include "windows/graphics/graph_drawing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analysis/file_analysis.h"
#include "tests/support/recording_canvas.h"

namespace oskaplot {
namespace {

using Kind = RecordedPrimitive::Kind;

// Four radiographs 100 days apart, value range -5..5 (scale factor 1), overlap map on.
Evaluation fourRadiographs() {
    Evaluation data;
    data.file.radiographCount = 4;
    for (int i = 1; i <= 4; ++i) data.file.timeDays[i] = static_cast<float>((i - 1) * 100);
    data.settings.overlapMap = true;
    return data;
}

struct Drawn {
    std::vector<RecordedPrimitive> frame, solidCurve, dottedCurve, overlap;
};

// The order of these checks matters: overlap strokes share the frame's thin solid pen and differ
// only in colour, so colour is asked first. The frame takes whatever is left, so a stray thin
// solid line shows up as a wrong frame count.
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

// Fills head X in the caller's data and breaks cup X at the same radiographs, then draws. values
// must be at least as long as flags, since both are read with the same index; surplus values are
// ignored, so three flags use the first three of four values.
Drawn drawSeriesA(Evaluation& data, const std::vector<int16_t>& flags,
                  const std::vector<float>& values, RecordingCanvas& canvas) {
    for (std::size_t k = 0; k < flags.size(); ++k) {
        data.analysis.headX.disconnected[static_cast<int>(k) + 1] = flags[k];
        data.analysis.headX.value[static_cast<int>(k) + 1] = values[k];
        data.analysis.cupX.disconnected[static_cast<int>(k) + 1] = 1;  // series B draws nothing
    }
    drawParameterGraph(canvas, parameterGraph(data, GraphPicture::XMigration));
    return classify(canvas);
}

struct Segment {
    int from, to;  // radiographs
    float heightFrom, heightTo;
};

// flags[k] belongs to radiograph k + 1: 0 links it with the next one, 1 breaks the curve there.
// The number of flags is also the number of radiographs in the case.
struct CurveCase {
    const char* name;
    std::vector<int16_t> flags;
    std::vector<Segment> segments;
};

class SeriesCurveTest : public testing::TestWithParam<CurveCase> {};

// Heights are measured from radiograph 1's or 2's value; values chosen so that every
// difference is exact in single precision.
TEST_P(SeriesCurveTest, CutAtBreaksAndMeasuredFromFirstLinkedRadiograph) {
    Evaluation data = fourRadiographs();
    data.file.radiographCount = static_cast<int16_t>(GetParam().flags.size());
    RecordingCanvas canvas;
    const Drawn drawn = drawSeriesA(data, GetParam().flags, {1.5f, 2.0f, 3.25f, 0.5f}, canvas);
    // A wrong count has to stop the test here, because the loop reads the expected segments by the
    // index of the drawn ones.
    ASSERT_EQ(drawn.solidCurve.size(), GetParam().segments.size());
    for (std::size_t s = 0; s < drawn.solidCurve.size(); ++s) {
        const Segment& expected = GetParam().segments[s];
        const RecordedPrimitive& line = drawn.solidCurve[s];
        EXPECT_EQ(line.x1, data.file.timeDays[expected.from]) << s;
        EXPECT_EQ(line.x2, data.file.timeDays[expected.to]) << s;
        EXPECT_FLOAT_EQ(line.y1, expected.heightFrom) << s;
        EXPECT_FLOAT_EQ(line.y2, expected.heightTo) << s;
        EXPECT_EQ(line.penStyle, PenStyle::Solid);
    }
}

// The values are 1.5, 2, 3.25 and 0.5. Linked throughout, they are measured from 1.5 and give 0,
// 0.5, 1.75 and -1. A break after radiograph 2 removes the piece from 2 to 3, yet the next piece
// still starts at 3.25 - 1.5 = 1.75. If radiograph 1 is unlinked, radiograph 2 becomes the
// reference and the end height is 3.25 - 2 = 1.25.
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

// The whole numbers from -5 to 5 give the 11 grid lines. A fourth tick would fall on day 365,
// beyond the 300 days observed.
TEST(GraphFrameTest, UnlinkedSeriesLeavesTheFrameAlone) {
    Evaluation data = fourRadiographs();
    RecordingCanvas canvas;
    const Drawn drawn = drawSeriesA(data, {1, 1, 1, 1}, {1, 2, 3, 4}, canvas);
    // 11 grid lines, 4 radiograph lines, 3 ticks (91.25, 182.5, 273.75 days).
    EXPECT_EQ(drawn.frame.size(), 11u + 4u + 3u);
    EXPECT_TRUE(drawn.solidCurve.empty());
    EXPECT_TRUE(drawn.dottedCurve.empty());
}

TEST(GraphFrameTest, ScaleFromTheRangesThenClearThenSolidThinLines) {
    Evaluation data = fourRadiographs();
    RecordingCanvas canvas;
    // The canvas starts with a curve's width and a dotted style, so the thin solid lines expected
    // below prove that the frame sets its own pen instead of relying on what was drawn before.
    canvas.setPenWidth(2);
    canvas.setPenStyle(PenStyle::Dotted);
    drawGraphFrame(canvas, graphFrame(data));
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
    Evaluation data = fourRadiographs();
    const GraphFrame frame = graphFrame(data);
    ASSERT_EQ(frame.radiographLines.size(), 4u);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(frame.radiographLines[i - 1],
                  (GraphLine{data.file.timeDays[i], -5, data.file.timeDays[i], 5}));
}

// An inverseScale of 0.5 halves the range to -2.5 to 2.5, so the grid keeps the whole numbers -2
// to 2. Tick heights shrink in the same ratio: the year tick from 0.5 to 0.25, the others from
// 0.25 to 0.125. 400 days hold four ticks, and the fourth, on day 365, is the long one.
TEST(GraphFrameTest, ScaleFactorTwoNarrowsGridAndTicks) {
    Evaluation data = fourRadiographs();
    data.file.radiographCount = 2;
    data.file.timeDays[2] = 400;
    data.settings.inverseScale = 0.5f;
    const GraphFrame frame = graphFrame(data);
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
    Evaluation data = fourRadiographs();
    data.file.radiographCount = 2;
    data.file.timeDays[1] = 10;  // ticks count from the first radiograph
    data.file.timeDays[2] = 10 + GetParam().days;
    const GraphFrame frame = graphFrame(data);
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

// A tick on the last day still counts: 8 * 91.25 = 730, so 730 days give eight ticks and 729 only
// seven, which drops the second year tick. 760 days end before the ninth tick at 821.25. 61 days
// are too short for one, and 91.25 days hold exactly one.
INSTANTIATE_TEST_SUITE_P(Periods, TimeTickTest,
                         testing::Values(TickCase{760, {4, 8}, 8}, TickCase{730, {4, 8}, 8},
                                         TickCase{729, {4}, 7}, TickCase{61, {}, 0},
                                         TickCase{91.25f, {}, 1}));

// The range is -0.5 to 0.5, and 0 is the only whole number inside it.
TEST(GraphFrameTest, RangeNarrowerThanOneKeepsOnlyTheZeroLine) {
    Evaluation data = fourRadiographs();
    data.settings.inverseScale = 0.1f;
    const GraphFrame frame = graphFrame(data);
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
    Evaluation data = fourRadiographs();
    data.settings.inverseScale = GetParam().halfRange / 5;
    const GraphFrame frame = graphFrame(data);
    EXPECT_EQ(frame.gridLines.size(), GetParam().gridLines);
    EXPECT_EQ(frame.radiographLines.size(), 4u);
}

// A half range of 49999.5 holds the whole numbers -49999 to 49999, which are 99,999 lines and
// still drawn. At 50,000 both ends count too, which makes 100,001 lines, and the grid is dropped
// entirely.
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

// Without a time range above zero there is no horizontal scale, so the record holds a Clear but no
// Scale and no line. The overlap map is on and three spanning pairs are set, which shows that the
// strokes are left out as well.
TEST_P(UnmappableFrameTest, ClearsAndDrawsNothing) {
    Evaluation data = fourRadiographs();
    data.file.radiographCount = GetParam().count;
    data.file.timeDays[1] = GetParam().firstDay;
    // With no radiographs the last day goes to index 1, the first one in use. SameTime sets only
    // the ends to 50 and leaves days 100 and 200 between them: the range comes from the first and
    // last radiograph.
    data.file.timeDays[GetParam().count > 0 ? GetParam().count : 1] = GetParam().lastDay;
    data.analysis.headX.spanningPairs[1] = 3;
    RecordingCanvas canvas;
    drawParameterGraph(canvas, parameterGraph(data, GraphPicture::XMigration));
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

// Series B is measured from its own first value, not from A's. Cup X holds 4 and 3, followed by
// values left as they were created, which gives 3 - 4 = -1 and then 0 - 4 = -4.
TEST(ParameterGraphTest, SeriesBDottedOverSeriesAThenPenBackToSolidThin) {
    Evaluation data = fourRadiographs();
    for (int k = 1; k <= 3; ++k)
        data.analysis.headX.disconnected[k] = data.analysis.cupX.disconnected[k] = 0;
    data.analysis.headX.disconnected[4] = data.analysis.cupX.disconnected[4] = 1;
    data.analysis.cupX.value[1] = 4;
    data.analysis.cupX.value[2] = 3;
    RecordingCanvas canvas;
    drawParameterGraph(canvas, parameterGraph(data, GraphPicture::XMigration));
    const Drawn drawn = classify(canvas);
    ASSERT_EQ(drawn.dottedCurve.size(), 3u);
    EXPECT_EQ(drawn.dottedCurve[0].penWidth, 1);
    EXPECT_EQ(drawn.dottedCurve[0].y1, 0);
    EXPECT_EQ(drawn.dottedCurve[0].y2, -1);
    EXPECT_EQ(drawn.dottedCurve[1].y2, -4);
    // Counting back four lines works only if nothing follows B's three, so no spanning pairs are
    // set although the overlap map is on.
    const auto lines = canvas.lines();
    EXPECT_EQ(lines[lines.size() - 4].penWidth, 2);  // last line of A just before B's three
    EXPECT_EQ(canvas.penWidth(), 1);
    EXPECT_EQ(canvas.penStyle(), PenStyle::Solid);
}

// spanningPairs[k] is the number of strokes between radiographs k and k + 1. Each interval counts
// down from the top anew: three pairs give heights 4.9, 4.8 and 4.7 over days 0 to 100, the zero
// leaves days 100 to 200 empty, and the single pair lies at 4.9 again.
TEST(OverlapMapTest, StrokesHangFromTheTopOneTenthApart) {
    Evaluation data = fourRadiographs();
    data.analysis.headX.spanningPairs[1] = 3;
    data.analysis.headX.spanningPairs[2] = 0;
    data.analysis.headX.spanningPairs[3] = 1;
    data.analysis.cupX.spanningPairs[2] = 5;  // only the solid series' counts are drawn
    RecordingCanvas canvas;
    drawParameterGraph(canvas, parameterGraph(data, GraphPicture::XMigration));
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

// Of an analysed file every graph but the wear graph draws the overlap of its first series.
TEST(OverlapMapTest, AnalysedFileShowsNoStrokesOnTheWearGraph) {
    Evaluation data = fourRadiographs();
    for (int i = 1; i <= 4; ++i) {
        for (auto* lines : {&data.file.yLineDistances, &data.file.xLineDistances})
            for (RadiographArray<float>& d : *lines) d[i] = 40;
        for (Parameter p : kAllParameters) data.file.series(p).raw[i] = static_cast<float>(i);
    }
    // The analysis has to come after the distances and raw values are filled in, because the
    // graphs take their spanning pairs from data.analysis.
    data.analysis = analyseFile(data.file, data.settings);
    for (GraphPicture picture : kGraphPictures) {
        RecordingCanvas canvas;
        drawParameterGraph(canvas, parameterGraph(data, picture));
        if (picture == GraphPicture::Wear)
            EXPECT_TRUE(classify(canvas).overlap.empty());
        else
            EXPECT_FALSE(classify(canvas).overlap.empty()) << static_cast<int>(picture);
    }
}

class OverlapSwitchTest : public testing::TestWithParam<bool> {};

// The same two pairs are present in both runs, so the difference can only come from the switch.
TEST_P(OverlapSwitchTest, OnlyTheSwitchedOnMapDrawsStrokes) {
    Evaluation data = fourRadiographs();
    data.settings.overlapMap = GetParam();
    data.analysis.headX.spanningPairs[1] = 2;
    RecordingCanvas canvas;
    drawParameterGraph(canvas, parameterGraph(data, GraphPicture::XMigration));
    EXPECT_EQ(classify(canvas).overlap.size(), GetParam() ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, OverlapSwitchTest, testing::Bool());

struct PictureCase {
    GraphPicture picture;
    Parameter a, b;
    std::size_t overlapStrokes;
};

class GraphPictureTest : public testing::TestWithParam<PictureCase> {};

// Each picture draws its own pair: A gets a step of 1, B a step of 2; the overlap map is that of
// A, and the wear graph has none.
TEST_P(GraphPictureTest, DrawsItsTwoSeriesAndTheOverlapOfTheFirst) {
    Evaluation data = fourRadiographs();
    data.file.radiographCount = 2;
    // Breaking all series first keeps the others out of the picture: a graph wired to a wrong
    // parameter would then lack a curve. The steps of 1 and 2 show in the end heights, so swapped
    // series are noticed as well.
    for (Parameter p : kAllParameters) data.analysis.series(p).disconnected[1] = 1;
    data.analysis.series(GetParam().a).disconnected[1] = 0;
    data.analysis.series(GetParam().a).value[2] = 1;
    // Set for the wear graph too, so its lack of strokes comes from the choice of picture and not
    // from a lack of pairs.
    data.analysis.series(GetParam().a).spanningPairs[1] = 1;
    data.analysis.series(GetParam().b).disconnected[1] = 0;
    data.analysis.series(GetParam().b).value[2] = 2;
    RecordingCanvas canvas;
    drawParameterGraph(canvas, parameterGraph(data, GetParam().picture));
    const Drawn drawn = classify(canvas);
    ASSERT_EQ(drawn.solidCurve.size(), 1u);
    EXPECT_EQ(drawn.solidCurve[0].y2, 1);
    ASSERT_EQ(drawn.dottedCurve.size(), 1u);
    EXPECT_EQ(drawn.dottedCurve[0].y2, 2);
    EXPECT_EQ(drawn.overlap.size(), GetParam().overlapStrokes);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, GraphPictureTest,
    testing::Values(PictureCase{GraphPicture::XMigration, Parameter::HeadX, Parameter::CupX, 1},
                    PictureCase{GraphPicture::YMigration, Parameter::HeadY, Parameter::CupY, 1},
                    PictureCase{GraphPicture::CupAngles, Parameter::Inclination,
                                Parameter::Anteversion, 1},
                    PictureCase{GraphPicture::Wear, Parameter::WearX, Parameter::WearY, 0}));

}  // namespace
}  // namespace oskaplot
