// Printing the table on the table window's surface, through the canvas alone.
#pragma once

#include <vector>

#include "core/data/print_line.h"
#include "ui/canvas.h"

namespace oskaplot {

// The window's own units: its client area in twips at creation.
inline constexpr double kTableDesignWidth = 8868;
inline constexpr double kTableDesignHeight = 6552;

// Clears the surface, stretches the design units over it and prints the lines from the top left,
// one after another, in the font the canvas holds.
void printTableText(Canvas& canvas, const std::vector<PrintLine>& lines);

}  // namespace oskaplot
