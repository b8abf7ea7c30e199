/*
 * Derives a time plot's origin and signed extents from its ranges, and whether they can be mapped
 * at all.
 */
#include "core/views/time_plot_scale.h"

#include <cmath>

namespace oskaplot {

TimePlotScale timePlotScale(const TimePlotRanges& ranges, int radiographCount) {
    TimePlotScale scale;
    scale.left = ranges.timeMin;
    scale.top = ranges.valueMax;
    // Widening to double before subtracting keeps small differences between large times.
    scale.width = static_cast<double>(ranges.timeMax) - ranges.timeMin;
    scale.height = static_cast<double>(ranges.valueMin) - ranges.valueMax;
    scale.mappable = radiographCount >= 1 && std::isfinite(scale.width) &&
                     std::isfinite(scale.height) && scale.width != 0 && scale.height != 0;
    return scale;
}

}  // namespace oskaplot
