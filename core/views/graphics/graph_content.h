// What one graph of the graphics window shows, computed from the data set: the shared
// coordinate system, grid lines, radiograph lines, time ticks, the two curves and the overlap
// map. The drawing routine only hands these lines to a canvas.
#pragma once

#include <cstdint>
#include <vector>

#include "core/data/measurement_set.h"
#include "core/views/time_plot_scale.h"

namespace oskaplot {

struct GraphLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const GraphLine&) const = default;
};

// The frame every graph is drawn on. x is time in days, y grows upwards.
struct GraphFrame {
    TimePlotScale scale;
    std::vector<GraphLine> gridLines;        // one per whole value in range, bottom to top
    std::vector<GraphLine> radiographLines;  // one per radiograph, across the whole height
    std::vector<GraphLine> timeTicks;        // every three months, rising from the bottom edge
};

GraphFrame graphFrame(const MeasurementSet& set);

// Quarter years between time ticks.
inline constexpr double kTickSpacingDays = 365.0 / 4.0;

struct ParameterGraph {
    GraphFrame frame;
    std::vector<GraphLine> solidCurve;   // thick solid curve
    std::vector<GraphLine> dottedCurve;  // thin dotted curve
    std::vector<GraphLine> overlap;      // red strokes under the top edge
};

// A whole graph: each curve cut where its series is disconnected and measured from its first
// linked radiograph; the overlap strokes of the solid series only when the overlap map is on.
ParameterGraph parameterGraph(const MeasurementSet& set, const ParameterSeries& solid,
                              const ParameterSeries& dotted);

// The four pictures of the graphics window, in drawing order.
enum class GraphPicture { XMigration, YMigration, CupAngles, Wear };

inline constexpr GraphPicture kGraphPictures[] = {GraphPicture::XMigration,
                                                  GraphPicture::YMigration, GraphPicture::CupAngles,
                                                  GraphPicture::Wear};

// The graph of one picture with its two series (head/cup X, head/cup Y, inclination and
// anteversion, wear X and Y).
ParameterGraph parameterGraph(const MeasurementSet& set, GraphPicture picture);

}  // namespace oskaplot
