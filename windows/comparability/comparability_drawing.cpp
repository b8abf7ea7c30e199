/*
 * Renders header text and plot segments that arrive already computed; no coordinate is derived
 * here. Both functions clear the canvas they are given, so header and plot each need a surface of
 * their own.
 */
#include "windows/comparability/comparability_drawing.h"

namespace oskaplot {

namespace {

void drawLines(Canvas& canvas, const std::vector<PlotLine>& lines) {
    for (const PlotLine& l : lines) canvas.line(l.x1, l.y1, l.x2, l.y2);
}

}  // namespace

void printComparabilityHeader(Canvas& canvas, const std::vector<PrintLine>& header) {
    canvas.clear();
    for (const PrintLine& line : header) canvas.printLine(line);
}

void drawComparabilityPlot(Canvas& canvas, const ComparabilityPlot& plot, DistanceLines distances) {
    const TimePlotScale& scale = plot.scale;
    // An unmappable scale is not handed on, yet the drawing below still runs: such a plot stays
    // blank only if its line lists are empty.
    if (scale.mappable) canvas.setScale(scale.left, scale.top, scale.width, scale.height);
    canvas.clear();
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenWidth(1);
    drawLines(canvas, plot.gridLines);
    drawLines(canvas, plot.radiographLines);
    canvas.setPenWidth(2);
    if (distances == DistanceLines::AsOnScreen) {
        drawLines(canvas, plot.distanceLines);
    } else {
        // Each step holds distances 1, 2 and 3 in turn.
        constexpr PenStyle kDashes[] = {PenStyle::Solid, PenStyle::Dashed, PenStyle::Dotted};
        // Segment 4 gives 4 % 3 = 1, dashed, so it is distance 2 of the second step. A step with
        // fewer than three segments would shift the patterns after it.
        for (std::size_t i = 0; i < plot.distanceLines.size(); ++i) {
            const PlotLine& l = plot.distanceLines[i];
            canvas.setPenStyle(kDashes[i % 3]);
            canvas.line(l.x1, l.y1, l.x2, l.y2);
        }
        canvas.setPenStyle(PenStyle::Solid);
    }
    canvas.setPenWidth(1);
}

}  // namespace oskaplot
