// The settings of an evaluation as values: what the analysis, the views, the batch tool and the
// cohort summary read. Their start values and what a completed load puts back are stated here
// and nowhere else; their texts belong to the main window's panel and the batch tool's command
// line (settings_rules.h converts).
#pragma once

namespace oskaplot {

struct Settings {
    float inverseScale = 1.0f;      // 1 / scale factor: the views' ranges in mm are scaled by it
    float timeLimitDays = 1825.0f;  // 60 months: pairs further apart in time are not compared
    int compLimitMm = 3;            // 1..4: the grid distances of a pair differ by less than this
    bool dualComp = false;          // judge every parameter by all six grid distances
    bool overlapMap = false;        // graphics: strokes for the pairs that span each step
    bool cupSymbols = true;         // path plot: the cup symbol at each radiograph
    bool cupPath = true;            // path plot: the path of the cup
    bool headPath = true;           // path plot: the path of the head
    float newOriginX = 0.0f;        // mm, the centre of the path plot
    float newOriginY = -2.0f;       // mm, held 2 mm below the entered value (0 at start)

    bool operator==(const Settings&) const = default;
};

// One setting, for rules that treat some settings differently from others.
enum class Setting {
    ScaleFactor,
    TimeLimit,
    CompLimit,
    DualComp,
    OverlapMap,
    CupSymbols,
    CupPath,
    HeadPath,
    NewOriginX,
    NewOriginY
};

// Whether a completed load puts the setting back to its start value. The scale, the time limit,
// the new origin and the path-plot switches belong to looking at one file and go back; the comp
// limit, dual comp and the overlap map are choices of the evaluation and stay.
bool putBackByLoad(Setting setting);

// The settings after a completed load: those putBackByLoad names at their start values, the
// others as they were.
Settings settingsAfterLoad(const Settings& current);

}  // namespace oskaplot
