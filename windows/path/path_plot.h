// The path plot of head and cup: grid, axes, origin marker, cup symbols and the two paths, drawn
// through a Canvas from what the core computes.
#pragma once

#include "core/data/measurement_set.h"
#include "core/views/path/path_plot_geometry.h"
#include "ui/canvas.h"

namespace oskaplot {

// The vertical axis' explicit colour value 15: red 15, green 0, blue 0.
inline constexpr Colour kVerticalAxisColour{15, 0, 0};

// Draws the whole plot from scratch into picture and returns the flags it was drawn with (the
// window keeps them until the next drawing). Ranges that cannot be mapped leave the picture
// cleared.
PathFlags drawPathPlot(const MeasurementSet& set, Canvas& picture);

// One cup symbol centred at plot position (x, y), angles in degrees.
void drawCupSymbol(const MeasurementSet& set, const float& inclination, const float& anteversion,
                   float x, float y, Canvas& picture);

}  // namespace oskaplot
