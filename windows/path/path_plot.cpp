/*
 * Turns computed plot content into canvas calls. The scale is set first, so everything after it is
 * given in the units of the content's ranges. Later items are drawn over earlier ones, ending with
 * the head path, and each step that changes the pen sets it back for the next.
 */
#include "windows/path/path_plot.h"

#include <vector>

namespace oskaplot {

namespace {

void drawLine(Canvas& picture, const PlotSegment& s) {
    picture.line(s.from.x, s.from.y, s.to.x, s.to.y);
}

void drawPolyline(Canvas& picture, const std::vector<PlotPoint>& points) {
    // Starts at the second point, so an empty list or a single point draws nothing.
    for (std::size_t k = 1; k < points.size(); ++k) drawLine(picture, {points[k - 1], points[k]});
}

void drawGrid(Canvas& picture, const PathPlotContent& c) {
    for (double x : c.grid.vertical) picture.line(x, c.ranges.bottom, x, c.ranges.top);
    for (double y : c.grid.horizontal) picture.line(c.ranges.left, y, c.ranges.right, y);
}

void drawAxes(Canvas& picture, const PathPlotContent& c) {
    picture.setPenStyle(PenStyle::DashDotDot);
    picture.line(0, c.ranges.bottom, 0, c.ranges.top, kVerticalAxisColour);
    picture.line(c.ranges.left, 0, c.ranges.right, 0);
    // Without this the origin circle and the cup symbols would be drawn in the axes' dash pattern.
    picture.setPenStyle(PenStyle::Solid);
}

void drawPath(Canvas& picture, const std::vector<PlotSegment>& segments) {
    for (const PlotSegment& s : segments) drawLine(picture, s);
}

}  // namespace

void drawPathPlot(const PathPlotContent& c, Canvas& picture) {
    if (!c.drawable) {
        picture.clear();
        return;
    }
    // The height is bottom minus top: top 10 and bottom -10 give -20, a negative height that makes
    // y grow upwards.
    picture.setScale(c.ranges.left, c.ranges.top, c.ranges.right - c.ranges.left,
                     c.ranges.bottom - c.ranges.top);
    picture.clear();
    drawGrid(picture, c);
    drawAxes(picture, c);
    picture.circle(0, 0, c.originRadius);
    for (const CupSymbolPlace& place : c.cupSymbols) drawCupSymbol(place.symbol, picture);
    if (c.cupPathShown) {
        picture.setPenStyle(PenStyle::Dotted);
        drawPath(picture, c.cupPath);
        picture.setPenStyle(PenStyle::Solid);
    }
    if (c.headPathShown) {
        picture.setPenWidth(2);
        drawPath(picture, c.headPath);
        picture.setPenWidth(1);
    }
}

void drawCupSymbol(const CupSymbol& symbol, Canvas& picture) {
    drawLine(picture, symbol.opening);
    drawLine(picture, symbol.axis);
    drawPolyline(picture, symbol.dome);
    drawPolyline(picture, symbol.rim);
}

}  // namespace oskaplot
