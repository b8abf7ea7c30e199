// Points and segments of the path plot, in plot millimetres.
#pragma once

namespace oskaplot {

struct PlotPoint {
    float x = 0, y = 0;
    bool operator==(const PlotPoint&) const = default;
};

struct PlotSegment {
    PlotPoint from, to;
    bool operator==(const PlotSegment&) const = default;
};

}  // namespace oskaplot
