// Drawing of the graphics window's graphs on a canvas, from what the core computed.
#pragma once

#include "core/views/graphics/graph_content.h"
#include "ui/canvas.h"

namespace oskaplot {

// Sets the coordinate system, clears, and draws grid lines, radiograph lines and time ticks
// with the solid 1-pixel pen. A frame that cannot be mapped only clears the canvas.
void drawGraphFrame(Canvas& canvas, const GraphFrame& frame);

// The whole graph over the frame: the solid curve 2 px, the dotted curve 1 px, then the overlap
// strokes in red. The pen is left solid and 1 pixel wide.
void drawParameterGraph(Canvas& canvas, const ParameterGraph& graph);

}  // namespace oskaplot
