// The program's view factories: the views' module (views_module.h), loaded at the first view.
#pragma once

#include <QStringList>

#include "windows/view_context.h"

namespace oskaplot {

// Factories that load the module from the first of `directories` that holds it when the first
// view is asked for, then hand every view to the module's factory. Loading is tried once: when
// it fails, no view opens and each request warns with the module's path and the reason.
ViewFactories moduleViewFactories(const QStringList& directories);

}  // namespace oskaplot
