/*
 * Strokes the graphs' precomputed segments in layers, frame first and curves over it. Every layer
 * relies on the pen left by the one before, so the order of pen changes matters.
 */
#include "windows/graphics/graph_drawing.h"

namespace oskaplot {

namespace {

constexpr Colour kOverlapRed{0xFF, 0x00, 0x00};

void drawLines(Canvas& canvas, const std::vector<GraphLine>& lines) {
    for (const GraphLine& l : lines) canvas.line(l.x1, l.y1, l.x2, l.y2);
}

}  // namespace

void drawGraphFrame(Canvas& canvas, const GraphFrame& frame) {
    const TimePlotScale& scale = frame.scale;
    // Without a mappable scale the canvas keeps its earlier coordinate system.
    if (scale.mappable) canvas.setScale(scale.left, scale.top, scale.width, scale.height);
    canvas.clear();
    canvas.setPenWidth(1);
    canvas.setPenStyle(PenStyle::Solid);
    drawLines(canvas, frame.gridLines);
    drawLines(canvas, frame.radiographLines);
    drawLines(canvas, frame.timeTicks);
}

void drawParameterGraph(Canvas& canvas, const ParameterGraph& graph) {
    // Must come first: it clears the canvas and sets the scale the curves need.
    drawGraphFrame(canvas, graph.frame);
    canvas.setPenWidth(2);
    drawLines(canvas, graph.solidCurve);
    canvas.setPenWidth(1);
    canvas.setPenStyle(PenStyle::Dotted);
    drawLines(canvas, graph.dottedCurve);
    canvas.setPenStyle(PenStyle::Solid);
    // Drawn last, so the red lies over both curves.
    for (const GraphLine& l : graph.overlap) canvas.line(l.x1, l.y1, l.x2, l.y2, kOverlapRed);
}

}  // namespace oskaplot
