/*
 * Fills ViewFactories by position, so the order here must stay that of its members: graphics,
 * path, table, comparability.
 */
#include "app/view_factories.h"

#include "windows/comparability/comparability_window.h"
#include "windows/graphics/graphics_window.h"
#include "windows/path/path_window.h"
#include "windows/table/table_window.h"

namespace oskaplot {

ViewFactories allViewFactories() {
    return {createGraphicsWindow, createPathWindow, createTableWindow, createComparabilityWindow};
}

}  // namespace oskaplot
