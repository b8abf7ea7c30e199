// The path window's design: client area and every control's place in twips, in the order the
// layout is recorded and restored.
#pragma once

#include <array>
#include <stdexcept>
#include <string_view>

namespace oskaplot {

inline constexpr double kPathDesignWidth = 9096;
inline constexpr double kPathDesignHeight = 7020;

struct PathControlDesign {
    const char* name;
    double left, top, width, height;  // width and height 0 for labels, which size to their text
    bool selfSizing;                  // labels get only their position back on resize
};

inline constexpr std::array<PathControlDesign, 15> kPathControls = {{
    {"returnButton", 120, 6240, 2532, 615, false},
    {"printButton", 2760, 6240, 1692, 615, false},
    {"headButton", 6360, 6240, 732, 372, false},
    {"cupButton", 7200, 6240, 612, 372, false},
    {"anglesButton", 7920, 6240, 975, 372, false},
    {"plotPicture", 120, 240, 6012, 5892, false},
    {"tablePicture", 6360, 600, 2535, 5532, false},
    {"gridsizeLabel", 4560, 6240, 0, 0, true},
    {"leftSideLabel", 120, 0, 0, 0, true},
    {"cranialLabel", 2880, 0, 0, 0, true},
    {"rightSideLabel", 5280, 0, 0, 0, true},
    {"tablesTitle", 6360, 120, 0, 0, true},
    {"timeHeading", 6360, 360, 0, 0, true},
    {"firstHeading", 7080, 360, 0, 0, true},
    {"secondHeading", 8040, 360, 0, 0, true},
}};

// The design of the control of that name.
constexpr const PathControlDesign& pathControlDesign(std::string_view name) {
    for (const PathControlDesign& design : kPathControls)
        if (name == design.name) return design;
    throw std::invalid_argument("no path control of that name");
}

}  // namespace oskaplot
