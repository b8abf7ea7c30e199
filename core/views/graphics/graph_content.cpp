/*
 * Computes the lines of the four graphs in days and value units, ready for a canvas. graphRanges
 * fixes the coordinate system, graphFrame adds the scale, grid, radiograph lines and ticks, and
 * parameterGraph puts two curves and the overlap strokes on top. The overload taking a
 * GraphPicture only picks the two series and passes them to the other. When the scale is not
 * mappable, both stages stop early and leave the line lists empty. Ranges may be upside down, so
 * code that works from an edge must look at the sign.
 */
#include "core/views/graphics/graph_content.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "core/data/load.h"
#include "core/data/numbers.h"

namespace oskaplot {

namespace {

// A range this wide comes only from an absurd scale factor; its grid would fill the picture
// and, near the single-precision limits, never end.
constexpr double kMaxGridLines = 100000;

// Rounding inwards keeps the lines inside the range: -2.5 to 2.5 gives the five lines from -2 to
// 2. Above the cap there are none at all, not a shortened set.
std::vector<GraphLine> gridLines(double timeMin, double timeMax, double valueMin, double valueMax) {
    std::vector<GraphLine> lines;
    // A negative scale factor turns the range upside down; it still spans the same lines.
    const double first = std::ceil(std::min(valueMin, valueMax));
    const double last = std::floor(std::max(valueMin, valueMax));
    if (last - first + 1 > kMaxGridLines) return lines;
    for (double y = first; y <= last; y += 1) lines.push_back({timeMin, y, timeMax, y});
    return lines;
}

std::vector<GraphLine> timeTicks(const Evaluation& data, double timeMax, double valueMin,
                                 double valueMax) {
    std::vector<GraphLine> ticks;
    const int n = data.file.radiographCount;
    const double start = data.file.timeDays[1];
    // An upper bound for the loop, counted in months although the ticks are quarter years apart;
    // the break at timeMax is what ends the row. Over 365 days the ticks fall at 91.25, 182.5,
    // 273.75 and 365.
    const double wholeMonths = std::floor((data.file.timeDays[n] - start) / (365.0 / 12.0));
    // Towards the top edge, also when a negative scale factor puts the maximum at the bottom.
    const double range = valueMax - valueMin;
    // Ticks right of the time range would lie outside the picture.
    for (int k = 1; k <= wholeMonths; ++k) {
        const double x = start + k * kTickSpacingDays;
        if (x > timeMax) break;
        // Every fourth tick marks a full year (4 x 91.25 = 365 days) and is twice as high: 0.5
        // against 0.25 in a range of 10. The height takes the sign of the range and so points into
        // the picture.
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

// A flag of 0 at k links radiograph k to k + 1, and only linked pairs get a segment. With values
// 2, 3, 4, 4.5 and flags 1, 0, 0, 1 the curve starts at the second radiograph, is measured from 3
// and runs through 0, 1 and 1.5. After a gap the same reference stays in force, so later pieces
// keep their height relative to the first.
std::vector<GraphLine> curve(const Evaluation& data, const RadiographArray<float>& value,
                             const RadiographArray<int16_t>& flags) {
    std::vector<GraphLine> lines;
    const int n = data.file.radiographCount;
    const std::optional<int> start = startIndex(flags, n);
    if (!start) return lines;
    const float reference = value[*start];
    RadiographArray<float> height;
    // Slots before the start are left unfilled; the loop below begins at the start too and does
    // not read them.
    for (int k = *start; k <= n; ++k) height[k] = value[k] - reference;
    for (int k = *start; k < n; ++k)
        if (flags[k] == 0)
            lines.push_back(
                {data.file.timeDays[k], height[k], data.file.timeDays[k + 1], height[k + 1]});
    return lines;
}

// Stacks one stroke per spanning pair over the interval from k to k + 1.
std::vector<GraphLine> overlapStrokes(const Evaluation& data,
                                      const RadiographArray<int16_t>& spanningPairs) {
    std::vector<GraphLine> lines;
    if (!data.settings.overlapMap) return lines;
    const TimePlotRanges ranges = graphRanges(data);
    // Downwards from the top edge, which a negative scale factor gives the minimum.
    const double down = ranges.valueMax >= ranges.valueMin ? 1 : -1;
    const int n = data.file.radiographCount;
    for (int k = 1; k < n; ++k)
        for (int j = 1; j <= spanningPairs[k]; ++j) {
            // Strokes lie 0.1 value units apart, whatever the scale: with the top at 5, three
            // pairs give 4.9, 4.8 and 4.7. Upside down, valueMax is -5 and the first stroke lies
            // at -4.9, again inside the range.
            const double y = ranges.valueMax - down * j / 10.0;
            lines.push_back({data.file.timeDays[k], y, data.file.timeDays[k + 1], y});
        }
    return lines;
}

}  // namespace

TimePlotRanges graphRanges(const Evaluation& data) {
    // Without radiographs the range collapses onto the first slot instead of reading slot 0.
    const int last = std::max<int>(data.file.radiographCount, 1);
    const float inverseScale = data.settings.inverseScale;
    return {data.file.timeDays[1], data.file.timeDays[last], -5.0f * inverseScale,
            5.0f * inverseScale};
}

GraphFrame graphFrame(const Evaluation& data) {
    GraphFrame frame;
    const TimePlotRanges ranges = graphRanges(data);
    const double timeMin = ranges.timeMin, timeMax = ranges.timeMax;
    const double valueMin = ranges.valueMin, valueMax = ranges.valueMax;
    frame.scale = timePlotScale(ranges, data.file.radiographCount);
    const int n = data.file.radiographCount;
    if (!frame.scale.mappable) return frame;
    frame.gridLines = gridLines(timeMin, timeMax, valueMin, valueMax);
    for (int i = 1; i <= n; ++i)
        frame.radiographLines.push_back(
            {data.file.timeDays[i], valueMin, data.file.timeDays[i], valueMax});
    frame.timeTicks = timeTicks(data, timeMax, valueMin, valueMax);
    return frame;
}

// Each curve uses the flags and the reference of its own series, so the two can start at different
// radiographs and have gaps in different places.
ParameterGraph parameterGraph(const Evaluation& data, const SeriesAnalysis& solid,
                              const SeriesAnalysis& dotted, bool withOverlapMap) {
    ParameterGraph graph;
    graph.frame = graphFrame(data);
    if (!graph.frame.scale.mappable) return graph;
    graph.solidCurve = curve(data, solid.value, solid.disconnected);
    graph.dottedCurve = curve(data, dotted.value, dotted.disconnected);
    if (withOverlapMap) graph.overlap = overlapStrokes(data, solid.spanningPairs);
    return graph;
}

bool hasOverlapMap(GraphPicture picture) {
    return picture != GraphPicture::Wear;
}

// The cup-angle graph is hidden only when both of its series are missing; one of them is enough to
// show it. The migration graphs are always shown.
bool graphShown(const LoadedFile& file, GraphPicture picture) {
    const std::array<bool, 5> missing = missingDataNotices(file);
    if (picture == GraphPicture::CupAngles) return !(missing[3] && missing[4]);
    if (picture == GraphPicture::Wear) return !missing[2];
    return true;
}

ParameterGraph parameterGraph(const Evaluation& data, GraphPicture picture) {
    const bool overlap = hasOverlapMap(picture);
    switch (picture) {
        case GraphPicture::XMigration:
            return parameterGraph(data, data.analysis.headX, data.analysis.cupX, overlap);
        case GraphPicture::YMigration:
            return parameterGraph(data, data.analysis.headY, data.analysis.cupY, overlap);
        case GraphPicture::CupAngles:
            return parameterGraph(data, data.analysis.inclination, data.analysis.anteversion,
                                  overlap);
        case GraphPicture::Wear:
            return parameterGraph(data, data.analysis.wearX, data.analysis.wearY, overlap);
    }
    // Reached only by a value outside the enum, which gives an empty graph.
    return {};
}

}  // namespace oskaplot
