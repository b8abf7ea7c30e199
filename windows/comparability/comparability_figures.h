// The comparability window's two plots: the distances of the y-parallel grid lines, then of the
// x-parallel ones.
#pragma once

#include "windows/view_figure.h"

namespace oskaplot {

const ViewFigures& comparabilityFigures();

}  // namespace oskaplot
