// The edges of the views' plots. The graphs and the comparability plots run over time, the path
// plot over millimetres, so each has its own kind.
#pragma once

namespace oskaplot {

// A plot over time: days from timeMin to timeMax across, values from valueMin to valueMax
// upwards.
struct TimePlotRanges {
    float timeMin = 0, timeMax = 0, valueMin = 0, valueMax = 0;
};

// The path plot in mm: X from left to right, Y from bottom to top.
struct PathPlotRanges {
    float left = 0, right = 0, bottom = 0, top = 0;
};

}  // namespace oskaplot
