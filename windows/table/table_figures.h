// The table window's one picture: the printed table on the window's surface.
#pragma once

#include "windows/view_figure.h"

namespace oskaplot {

const ViewFigures& tableFigures();

}  // namespace oskaplot
