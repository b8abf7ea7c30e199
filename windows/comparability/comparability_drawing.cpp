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

void drawComparabilityPlot(Canvas& canvas, const ComparabilityPlot& plot) {
    const TimePlotScale& scale = plot.scale;
    if (scale.mappable) canvas.setScale(scale.left, scale.top, scale.width, scale.height);
    canvas.clear();
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenWidth(1);
    drawLines(canvas, plot.gridLines);
    drawLines(canvas, plot.radiographLines);
    canvas.setPenWidth(2);
    drawLines(canvas, plot.distanceLines);
    canvas.setPenWidth(1);
}

}  // namespace oskaplot
