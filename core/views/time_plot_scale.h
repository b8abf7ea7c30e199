// The coordinate system of a plot over time: x from the first to the last time of its ranges,
// y growing upwards from their smallest to their largest value.
#pragma once

#include "core/views/plot_ranges.h"

namespace oskaplot {

struct TimePlotScale {
    // False when no radiograph is loaded or the time or value range has no width (one
    // radiograph, or first and last at the same time): no coordinate system can map it, so the
    // plot stays cleared and empty.
    bool mappable = false;
    double left = 0, top = 0, width = 0, height = 0;  // height negative: y grows upwards
};

TimePlotScale timePlotScale(const TimePlotRanges& ranges, int radiographCount);

}  // namespace oskaplot
