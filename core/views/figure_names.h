// The names the views and their pictures go by in figure files ("P1-graphics-x-migration.svg"),
// the same for the windows and the batch tool; the views' names also name their hardcopies.
#pragma once

namespace oskaplot {

inline constexpr const char* kGraphicsViewName = "graphics";
// The path view keeps the name its button and its hardcopy go by.
inline constexpr const char* kPathViewName = "kineplot";
inline constexpr const char* kTableViewName = "table";
inline constexpr const char* kComparabilityViewName = "comparability";

// The graphics window's graphs, in the order of kGraphPictures.
inline constexpr const char* kGraphFigureNames[] = {"x-migration", "y-migration", "cup-angles",
                                                    "wear"};
inline constexpr const char* kPathPlotFigureName = "path";
// The comparability plots: the distances of the y-parallel lines, then of the x-parallel lines.
inline constexpr const char* kComparabilityFigureNames[] = {"y-lines", "x-lines"};
inline constexpr const char* kTableFigureName = "table";

}  // namespace oskaplot
