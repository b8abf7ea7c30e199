#include "core/views/time_plot_scale.h"

#include <cmath>

namespace oskaplot {

TimePlotScale timePlotScale(const MeasurementSet& set) {
    TimePlotScale scale;
    scale.left = set.plotTimeMin;
    scale.top = set.plotValueMax;
    scale.width = static_cast<double>(set.plotTimeMax) - set.plotTimeMin;
    scale.height = static_cast<double>(set.plotValueMin) - set.plotValueMax;
    scale.mappable = set.radiographCount >= 1 && std::isfinite(scale.width) &&
                     std::isfinite(scale.height) && scale.width != 0 && scale.height != 0;
    return scale;
}

}  // namespace oskaplot
