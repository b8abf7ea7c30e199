#include "app/views_module.h"

#include "app/view_factories.h"

// C linkage, so the program finds the entry by a plain name; the signature is checked by the
// program's cast to ViewsModuleEntry, built from the same header.
extern "C" __attribute__((visibility("default"))) void oskaplotViewFactories(
    oskaplot::ViewFactories& factories) {
    factories = oskaplot::allViewFactories();
}

namespace {
// The module's entry must match the type the program casts it to.
[[maybe_unused]] constexpr oskaplot::ViewsModuleEntry kEntryMatches = &oskaplotViewFactories;
}  // namespace
