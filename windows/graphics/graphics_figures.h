// The graphics window's four graphs as pictures, in drawing order.
#pragma once

#include "windows/view_figure.h"

namespace oskaplot {

const ViewFigures& graphicsFigures();

}  // namespace oskaplot
