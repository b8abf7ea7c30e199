/*
 * Joins the four views' figure lists into one list, built on the first call and kept for later
 * ones.
 */
#include "windows/figures/view_figures.h"

#include "windows/comparability/comparability_figures.h"
#include "windows/graphics/graphics_figures.h"
#include "windows/path/path_figures.h"
#include "windows/table/table_figures.h"

namespace oskaplot {

const std::vector<ViewFigures>& allViewFigures() {
    // Holds copies of the views' lists, not references to them.
    static const std::vector<ViewFigures> views = {graphicsFigures(), pathFigures(), tableFigures(),
                                                   comparabilityFigures()};
    return views;
}

}  // namespace oskaplot
