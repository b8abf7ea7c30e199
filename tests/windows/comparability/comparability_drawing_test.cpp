/*
 * Checks the order and the pens of the calls that draw the comparability plot and its header, as a
 * recording canvas notes them. A small evaluation with three radiographs is turned into a plot or
 * header by the core functions and then drawn. The canvas is given other pens or an old text
 * first, so that leftovers from earlier drawing would show up.
 */
#include "windows/comparability/comparability_drawing.h"

#include <gtest/gtest.h>

#include "tests/support/recording_canvas.h"

namespace oskaplot {
namespace {

using Kind = RecordedPrimitive::Kind;

Evaluation threeRadiographs() {
    Evaluation data;
    data.file.radiographCount = 3;
    // Radiographs count from 1. They fall on days 0, 200 and 400, and all three distances read 31,
    // 32 and 33.
    for (int i = 1; i <= 3; ++i) {
        data.file.timeDays[i] = static_cast<float>((i - 1) * 200);
        data.file.yLineDistances[0][i] = data.file.yLineDistances[1][i] =
            data.file.yLineDistances[2][i] = 30.0f + static_cast<float>(i);
    }
    return data;
}

TEST(ComparabilityDrawingTest, ScaleClearThinFrameThenThickDistances) {
    const Evaluation data = threeRadiographs();
    const ComparabilityPlot plot = comparabilityPlot(data, GridDistances::YLines);
    RecordingCanvas canvas;
    canvas.setPenWidth(2);
    canvas.setPenStyle(PenStyle::Dotted);
    drawComparabilityPlot(canvas, plot);
    const auto& p = canvas.primitives();
    ASSERT_EQ(p[0].kind, Kind::Scale);
    // The scale runs from day 0 to day 400, with 15 at the top and -30 at the bottom, so values
    // grow upwards.
    EXPECT_EQ(p[0].x1, 0);
    EXPECT_EQ(p[0].y1, 15);
    EXPECT_EQ(p[0].x2, 400);
    EXPECT_EQ(p[0].y2, -30);
    EXPECT_EQ(p[1].kind, Kind::Clear);
    const auto lines = canvas.lines();
    const std::size_t thin = plot.gridLines.size() + plot.radiographLines.size();
    // Three distances with two steps each between three radiographs make 6 thick lines.
    ASSERT_EQ(lines.size(), thin + 6);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].penWidth, i < thin ? 1 : 2) << i;
        EXPECT_EQ(lines[i].penStyle, PenStyle::Solid) << i;
    }
    EXPECT_EQ(lines[thin].y2, 1);  // distance 1 from radiograph 1 to 2
    // The lines show the change since the first radiograph: 32 - 31 = 1, and at the end 33 - 31 =
    // 2.
    EXPECT_EQ(lines.back().y2, 2);
    EXPECT_EQ(canvas.penWidth(), 1);
}

TEST(ComparabilityDrawingTest, UnmappablePlotIsOnlyCleared) {
    Evaluation data = threeRadiographs();
    data.file.radiographCount = 1;
    RecordingCanvas canvas;
    drawComparabilityPlot(canvas, comparabilityPlot(data, GridDistances::XLines));
    // With a single radiograph not even a scale is set, but an earlier picture is still wiped.
    ASSERT_EQ(canvas.primitives().size(), 1u);
    EXPECT_EQ(canvas.primitives()[0].kind, Kind::Clear);
}

TEST(ComparabilityDrawingTest, HeaderPrintedFromTheTopAfterClearing) {
    const Evaluation data = threeRadiographs();
    const auto header = comparabilityHeader(data, '.', "12-31-2026");
    RecordingCanvas canvas;
    // If the header did not clear first, this row would stay and the row count below would be one
    // too high.
    canvas.printLine({{1, "old text"}});
    printComparabilityHeader(canvas, header);
    const auto rows = canvas.textRows();
    ASSERT_EQ(rows.size(), header.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], plainText(header[i]));
}

}  // namespace
}  // namespace oskaplot
