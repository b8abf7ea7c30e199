// The path window's design: client area and every control's place in twips, in the order the
// layout is recorded and restored.
#pragma once

#include <array>

namespace oskaplot {

inline constexpr double kPathDesignWidth = 9096;
inline constexpr double kPathDesignHeight = 7020;

struct PathControlDesign {
    const char* name;
    double left, top, width, height;  // width and height 0 for labels, which size to their text
    bool selfSizing;                  // labels get only their position back on resize
};

inline constexpr std::array<PathControlDesign, 15> kPathControls = {{
    {"Command1", 120, 6240, 2532, 615, false},
    {"Command2", 2760, 6240, 1692, 615, false},
    {"Command3", 6360, 6240, 732, 372, false},
    {"Command4", 7200, 6240, 612, 372, false},
    {"Command5", 7920, 6240, 975, 372, false},
    {"Picture1", 120, 240, 6012, 5892, false},
    {"Picture2", 6360, 600, 2535, 5532, false},
    {"Label1", 4560, 6240, 0, 0, true},
    {"Label5", 120, 0, 0, 0, true},
    {"Label6", 2880, 0, 0, 0, true},
    {"Label7", 5280, 0, 0, 0, true},
    {"Label14", 6360, 120, 0, 0, true},
    {"Label15", 6360, 360, 0, 0, true},
    {"Label16", 7080, 360, 0, 0, true},
    {"Label17", 8040, 360, 0, 0, true},
}};

}  // namespace oskaplot
