// The four view windows the main window's buttons open.
#pragma once

#include "windows/view_context.h"

namespace oskaplot {

ViewFactories allViewFactories();

}  // namespace oskaplot
