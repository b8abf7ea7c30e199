// The coordinate system of a plot over time, from the shared plot ranges: x from plotTimeMin to
// plotTimeMax, y growing upwards from plotValueMin to plotValueMax.
#pragma once

#include "core/data/measurement_set.h"

namespace oskaplot {

struct TimePlotScale {
    // False when no radiograph is loaded or the time or value range has no width (one
    // radiograph, or first and last at the same time): no coordinate system can map it, so the
    // plot stays cleared and empty.
    bool mappable = false;
    double left = 0, top = 0, width = 0, height = 0;  // height negative: y grows upwards
};

TimePlotScale timePlotScale(const MeasurementSet& set);

}  // namespace oskaplot
