// What the path plot shows, as plain values: the flags that cut the paths, the plot ranges, the
// 1 mm grid, the origin marker, the cup-symbol places and the path segments. The drawing routine
// only maps these onto canvas calls.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/analysis/evaluation.h"
#include "core/views/path/cup_symbol.h"
#include "core/views/path/plot_point.h"
#include "core/views/plot_ranges.h"

namespace oskaplot {

// Slots 0..31 (slot 0 unused): 1 where either the X or the Y series says so.
using PathFlagArray = std::array<int16_t, kSlotCount + 1>;
struct PathFlags {
    PathFlagArray headDisconnected{};
    PathFlagArray cupDisconnected{};
    PathFlagArray cupExcluded{};
};
PathFlags pathFlags(const Evaluation& data);

// The plot's ranges: +-3 mm around the new origin, scaled by the inverse scale.
PathPlotRanges pathRanges(const Settings& settings);

// Only finite ranges of non-zero extent can be mapped onto a picture.
bool hasDrawableExtent(const PathPlotRanges& ranges);

// The shape of the picture the plot is drawn on: its drawing area in pixels.
struct PlotArea {
    double width = 1, height = 1;
};

// The ranges widened across or down about their centre until a millimetre is as long across as
// down on the area: the grid stays square and the designed area wholly visible in a picture of
// any shape. Reversed ranges stay reversed; an area without width or height, or ranges that
// cannot be drawn, are returned as they are.
PathPlotRanges squareRanges(const PathPlotRanges& ranges, PlotArea area);

// Whole millimetres, never 0, in drawing order: vertical lines 1, 2, ... then -1, -2, ...;
// horizontal lines -1, -2, ... then 1, 2, .... Lines that would lie outside the picture are left
// out. When either direction would need more than kMaxGridLines lines (far denser than any
// screen's pixels) the plot gets no grid line at all.
inline constexpr int kMaxGridLines = 10000;
struct GridLines {
    std::vector<double> vertical;    // x positions
    std::vector<double> horizontal;  // y positions
};
GridLines gridLines(const PathPlotRanges& ranges);

// A hundredth of the plot's designed height.
float originMarkerRadius(const PathPlotRanges& ranges);

// Positions relative to radiograph 1, X negated for a right hip.
bool mirrorsLateral(const std::string& sideOfProsthesis);
PlotPoint headPlotPosition(const Evaluation& data, int radiograph);
PlotPoint cupPlotPosition(const Evaluation& data, int radiograph);

// The segments from radiograph i to i + 1 (i = 1 .. n - 1) whose step is not cut.
// positions[k] belongs to radiograph k + 1.
std::vector<PlotSegment> pathSegments(const std::vector<PlotPoint>& positions,
                                      const PathFlagArray& disconnected);

struct CupSymbolPlace {
    int radiograph = 0;
    PlotPoint centre;
    float inclination = 0, anteversion = 0;
    CupSymbol symbol;  // drawn at centre
};

// Radiographs in ascending order that get a cup symbol: not excluded in cup X or Y and not
// marked as having none.
std::vector<CupSymbolPlace> cupSymbolPlaces(const Evaluation& data, const PathFlags& flags);

// Everything the path plot draws on a picture of the area's shape, with the switches applied:
// the cup symbols and each path only when its switch is on. The ranges are the squared ones; the
// origin marker keeps the size the designed ranges give it.
struct PathPlotContent {
    PathFlags flags;
    PathPlotRanges ranges;
    bool drawable = false;  // false: the ranges cannot be mapped and nothing is drawn
    GridLines grid;
    float originRadius = 0;
    std::vector<CupSymbolPlace> cupSymbols;
    bool cupPathShown = false, headPathShown = false;
    std::vector<PlotSegment> cupPath, headPath;
};
PathPlotContent pathPlotContent(const Evaluation& data, PlotArea area = {});

}  // namespace oskaplot
