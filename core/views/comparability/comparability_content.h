// What the comparability window shows, computed from the evaluated file: the seven header lines and
// the two plots of the grid-line distances relative to the first radiograph.
#pragma once

#include <string>
#include <vector>

#include "core/analysis/evaluation.h"
#include "core/data/print_line.h"
#include "core/views/time_plot_scale.h"

namespace oskaplot {

// The header, every line starting at print column 3; numbers in their print form, spreads in
// the "00.0" pattern, the date as given (mm-dd-yyyy).
std::vector<PrintLine> comparabilityHeader(const Evaluation& data, char decimalSeparator,
                                           const std::string& today);

// +-15 mm times inverseScale over the time range of the series.
TimePlotRanges comparabilityRanges(const Evaluation& data);

struct PlotLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const PlotLine&) const = default;
};

// The distances of the y-parallel grid lines (left plot) or of the x-parallel ones (right).
enum class GridDistances { YLines, XLines };

struct ComparabilityPlot {
    TimePlotScale scale;
    std::vector<PlotLine> gridLines;        // upwards from 0, then downwards from 1; 1 px
    std::vector<PlotLine> radiographLines;  // 1 px
    std::vector<PlotLine> distanceLines;    // per step, distances 1, 2, 3; 2 px
};

// The plot over comparabilityRanges.
ComparabilityPlot comparabilityPlot(const Evaluation& data, GridDistances distances);

}  // namespace oskaplot
