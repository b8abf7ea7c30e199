// The cup symbol: the cup's opening line, its axis, the dome over the opening and the rim of the
// opening seen at the cup's anteversion, as points in plot millimetres. All arithmetic is in
// single precision, the angles of the arcs advanced by repeated addition.
#pragma once

#include <vector>

#include "core/data/measurement_set.h"
#include "core/views/path/path_plot_geometry.h"

namespace oskaplot {

struct CupSymbolScale {
    float radius = 1;      // the symbol's radius s in mm: 1 / scale factor
    float degToRad = 0;    // as stored in the data set
    float pi = 0;          // as stored in the data set
    bool leftHip = false;  // mirrors the inclination
};
CupSymbolScale cupSymbolScale(const MeasurementSet& set);

struct CupSymbol {
    PlotSegment opening;          // length 2s along the opening plane
    PlotSegment axis;             // length 2 s sin(anteversion) along the cup's axis
    std::vector<PlotPoint> dome;  // polyline from the opening line's first end over the dome
    std::vector<PlotPoint> rim;   // closed polyline from the same end round the ellipse
};

// Inclination and anteversion in degrees, centred at a plot position.
CupSymbol cupSymbol(float inclination, float anteversion, PlotPoint centre,
                    const CupSymbolScale& scale);

}  // namespace oskaplot
