// Drawing of the comparability window's header and plots on a canvas, from what the core
// computed.
#pragma once

#include <vector>

#include "core/views/comparability/comparability_content.h"
#include "ui/canvas.h"

namespace oskaplot {

// Each plot is a square of this many twips in the window's design.
inline constexpr double kComparabilityPlotDesignSize = 4092;

// Clears the surface and prints the header lines from its top left corner.
void printComparabilityHeader(Canvas& canvas, const std::vector<PrintLine>& header);

// How the three distances are drawn: alike, as on the screen, or apart by their dash pattern
// (solid, dashed, dotted), as the annotated figure's legend names them.
enum class DistanceLines { AsOnScreen, ApartByDash };

// Sets the coordinate system, clears, draws the grid and radiograph lines at 1 px and the
// distance polylines at 2 px; the pen is left at 1 px and solid. A plot that cannot be mapped is
// only cleared.
void drawComparabilityPlot(Canvas& canvas, const ComparabilityPlot& plot,
                           DistanceLines distances = DistanceLines::AsOnScreen);

}  // namespace oskaplot
