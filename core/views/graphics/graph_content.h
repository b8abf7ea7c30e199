// What one graph of the graphics window shows, computed from the evaluated file: the shared
// coordinate system, grid lines, radiograph lines, time ticks, the two curves and the overlap
// map. The drawing routine only hands these lines to a canvas.
#pragma once

#include <cstdint>
#include <vector>

#include "core/analysis/evaluation.h"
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

// The graphs' ranges: the time range of the radiographs and the values +-5 x inverseScale.
TimePlotRanges graphRanges(const Evaluation& data);

GraphFrame graphFrame(const Evaluation& data);

// Quarter years between time ticks.
inline constexpr double kTickSpacingDays = 365.0 / 4.0;

struct ParameterGraph {
    GraphFrame frame;
    std::vector<GraphLine> solidCurve;   // thick solid curve
    std::vector<GraphLine> dottedCurve;  // thin dotted curve
    std::vector<GraphLine> overlap;      // red strokes under the top edge
};

// A whole graph: each curve cut where its series is disconnected and measured from its first
// linked radiograph; the overlap strokes of the solid series only when the overlap map is on
// and the graph has one.
ParameterGraph parameterGraph(const Evaluation& data, const SeriesAnalysis& solid,
                              const SeriesAnalysis& dotted, bool withOverlapMap = true);

// The four pictures of the graphics window, in drawing order.
enum class GraphPicture { XMigration, YMigration, CupAngles, Wear };

inline constexpr GraphPicture kGraphPictures[] = {GraphPicture::XMigration,
                                                  GraphPicture::YMigration, GraphPicture::CupAngles,
                                                  GraphPicture::Wear};

// The wear graph has no overlap map; the others have that of their solid series.
bool hasOverlapMap(GraphPicture picture);

// Whether the window shows the picture (and its title): not the cup-angle graph of a file
// without inclination and anteversion data, nor the wear graph of a file without wear data.
bool graphShown(const LoadedFile& file, GraphPicture picture);

// The graph of one picture with its two series (head/cup X, head/cup Y, inclination and
// anteversion, wear X and Y).
ParameterGraph parameterGraph(const Evaluation& data, GraphPicture picture);

}  // namespace oskaplot
