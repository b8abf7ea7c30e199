// The four view windows as a module the program loads at the first view, so that printing and
// Qt SVG, which only the views use, are not loaded and linked at every start. The tests and
// benchmarks of the views link them directly (view_factories.h).
#pragma once

#include "windows/view_context.h"

namespace oskaplot {

// The module's one entry point, looked up by this name: it fills in the views' factories.
inline constexpr const char* kViewsModuleEntry = "oskaplotViewFactories";
using ViewsModuleEntry = void (*)(ViewFactories& factories);

// The module's file name, in the program's module directory.
inline constexpr const char* kViewsModuleFile = "liboskaplot-views.so";

}  // namespace oskaplot
