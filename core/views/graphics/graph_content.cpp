#include "core/views/graphics/graph_content.h"

#include <cmath>
#include <optional>

#include "core/data/numbers.h"

namespace oskaplot {

namespace {

// A range this wide comes only from an absurd scale factor; its grid would fill the picture
// and, near the single-precision limits, never end.
constexpr double kMaxGridLines = 100000;

std::vector<GraphLine> gridLines(double timeMin, double timeMax, double valueMin, double valueMax) {
    std::vector<GraphLine> lines;
    const double first = std::ceil(valueMin);
    const double last = std::floor(valueMax);
    if (last - first + 1 > kMaxGridLines) return lines;
    for (double y = first; y <= last; y += 1) lines.push_back({timeMin, y, timeMax, y});
    return lines;
}

std::vector<GraphLine> timeTicks(const MeasurementSet& set, double timeMax, double valueMin,
                                 double valueMax) {
    std::vector<GraphLine> ticks;
    const int n = set.radiographCount;
    const double start = set.timeDays[1];
    const double wholeMonths = std::floor((set.timeDays[n] - start) / (365.0 / 12.0));
    const double range = std::fabs(valueMax - valueMin);
    // Ticks right of the time range would lie outside the picture.
    for (int k = 1; k <= wholeMonths; ++k) {
        const double x = start + k * kTickSpacingDays;
        if (x > timeMax) break;
        const double height = k % 4 == 0 ? range / 20 : range / 40;
        ticks.push_back({x, valueMin, x, valueMin + height});
    }
    return ticks;
}

// The first radiograph linked to its successor.
std::optional<int> startIndex(const RadiographArray<int16_t>& flags, int n) {
    for (int k = 1; k <= n; ++k)
        if (flags[k] == 0) return k;
    return std::nullopt;
}

std::vector<GraphLine> curve(const MeasurementSet& set, const RadiographArray<float>& value,
                             const RadiographArray<int16_t>& flags) {
    std::vector<GraphLine> lines;
    const int n = set.radiographCount;
    const std::optional<int> start = startIndex(flags, n);
    if (!start) return lines;
    const float reference = value[*start];
    RadiographArray<float> height;
    for (int k = *start; k <= n; ++k) height[k] = value[k] - reference;
    for (int k = *start; k < n; ++k)
        if (flags[k] == 0)
            lines.push_back({set.timeDays[k], height[k], set.timeDays[k + 1], height[k + 1]});
    return lines;
}

std::vector<GraphLine> overlapStrokes(const MeasurementSet& set,
                                      const RadiographArray<int16_t>& spanningPairs) {
    std::vector<GraphLine> lines;
    if (!set.settings.overlapMap) return lines;
    const int n = set.radiographCount;
    for (int k = 1; k < n; ++k)
        for (int j = 1; j <= spanningPairs[k]; ++j) {
            const double y = set.graphRanges.valueMax - j / 10.0;
            lines.push_back({set.timeDays[k], y, set.timeDays[k + 1], y});
        }
    return lines;
}

}  // namespace

GraphFrame graphFrame(const MeasurementSet& set) {
    GraphFrame frame;
    const TimePlotRanges& ranges = set.graphRanges;
    const double timeMin = ranges.timeMin, timeMax = ranges.timeMax;
    const double valueMin = ranges.valueMin, valueMax = ranges.valueMax;
    frame.scale = timePlotScale(ranges, set.radiographCount);
    const int n = set.radiographCount;
    if (!frame.scale.mappable) return frame;
    frame.gridLines = gridLines(timeMin, timeMax, valueMin, valueMax);
    for (int i = 1; i <= n; ++i)
        frame.radiographLines.push_back({set.timeDays[i], valueMin, set.timeDays[i], valueMax});
    frame.timeTicks = timeTicks(set, timeMax, valueMin, valueMax);
    return frame;
}

ParameterGraph parameterGraph(const MeasurementSet& set, const ParameterSeries& solid,
                              const ParameterSeries& dotted) {
    ParameterGraph graph;
    graph.frame = graphFrame(set);
    if (!graph.frame.scale.mappable) return graph;
    graph.solidCurve = curve(set, solid.value, solid.disconnected);
    graph.dottedCurve = curve(set, dotted.value, dotted.disconnected);
    graph.overlap = overlapStrokes(set, solid.spanningPairs);
    return graph;
}

ParameterGraph parameterGraph(const MeasurementSet& set, GraphPicture picture) {
    switch (picture) {
        case GraphPicture::XMigration:
            return parameterGraph(set, set.headX, set.cupX);
        case GraphPicture::YMigration:
            return parameterGraph(set, set.headY, set.cupY);
        case GraphPicture::CupAngles:
            return parameterGraph(set, set.inclination, set.anteversion);
        case GraphPicture::Wear:
            return parameterGraph(set, set.wearX, set.wearY);
    }
    return {};
}

}  // namespace oskaplot
