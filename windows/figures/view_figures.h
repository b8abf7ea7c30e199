// Every view's pictures, for figures drawn without a window and for the tests: the views' own
// lists, in the order of the main window's buttons.
#pragma once

#include <vector>

#include "windows/view_figure.h"

namespace oskaplot {

const std::vector<ViewFigures>& allViewFigures();

}  // namespace oskaplot
