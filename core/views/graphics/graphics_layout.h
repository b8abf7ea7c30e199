// The design of the graphics window: client area and every control's rectangle in twips of
// the design client area, in the order the resize handler restores them. The window's own
// units (567.1165 x 566.684 over the client area) stretch exactly like these twips, so the
// controls are recorded in twips.
#pragma once

#include <array>

namespace oskaplot {

inline constexpr double kGraphicsDesignWidth = 8868;   // twips
inline constexpr double kGraphicsDesignHeight = 6552;  // twips

struct GraphicsControlDesign {
    const char* name;
    double left, top, width, height;  // twips; width and height 0 for self-sizing labels
    bool selfSizing;                  // only moved on resize, keeps its natural size
};

inline constexpr std::array<GraphicsControlDesign, 15> kGraphicsControls = {{
    {"patientLabel", 120, 0, 0, 0, true},
    {"periodLabel", 120, 240, 0, 0, true},
    {"timeLimitLabel", 4560, 240, 0, 0, true},
    {"timeScaleLabel", 4560, 6240, 0, 0, true},
    {"compLimitLabel", 7200, 240, 0, 0, true},
    {"xMigrationTitle", 120, 480, 4212, 252, false},
    {"yMigrationTitle", 4560, 480, 4212, 252, false},
    {"cupAngleTitle", 120, 3360, 4212, 252, false},
    {"wearTitle", 4560, 3360, 4212, 252, false},
    {"xMigrationGraph", 120, 720, 4215, 2415, false},
    {"yMigrationGraph", 4560, 720, 4215, 2415, false},
    {"cupAngleGraph", 120, 3600, 4215, 2415, false},
    {"wearGraph", 4560, 3600, 4215, 2415, false},
    {"returnButton", 120, 6120, 2052, 372, false},
    {"printButton", 2280, 6120, 2052, 372, false},
}};

}  // namespace oskaplot
