// The path plot of head and cup: grid, axes, origin marker, cup symbols and the two paths, drawn
// through a Canvas from what the core computed.
#pragma once

#include "core/views/path/cup_symbol.h"
#include "core/views/path/path_plot_geometry.h"
#include "ui/canvas.h"

namespace oskaplot {

// The vertical axis' explicit colour value 15: red 15, green 0, blue 0.
inline constexpr Colour kVerticalAxisColour{15, 0, 0};

// Draws the whole plot from scratch into picture. Content whose ranges cannot be mapped leaves
// the picture cleared.
void drawPathPlot(const PathPlotContent& content, Canvas& picture);

// One cup symbol: opening, axis, dome and rim.
void drawCupSymbol(const CupSymbol& symbol, Canvas& picture);

}  // namespace oskaplot
