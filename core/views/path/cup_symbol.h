// The cup symbol: the cup's opening line, its axis, the dome over the opening and the rim of the
// opening seen at the cup's anteversion, as points in plot millimetres. All arithmetic is in
// single precision, the angles of the arcs advanced by repeated addition.
#pragma once

#include <vector>

#include "core/analysis/evaluation.h"
#include "core/views/path/plot_point.h"

namespace oskaplot {

// Pi and the degree in radians in single precision, as the symbol is computed.
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;

struct CupSymbolScale {
    float radius = 1;      // the symbol's radius s in mm: 1 / scale factor
    bool leftHip = false;  // mirrors the inclination
};
CupSymbolScale cupSymbolScale(const Evaluation& data);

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
