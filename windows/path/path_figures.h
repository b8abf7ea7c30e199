// The path window's one picture: the path plot.
#pragma once

#include "windows/view_figure.h"

namespace oskaplot {

const ViewFigures& pathFigures();

}  // namespace oskaplot
