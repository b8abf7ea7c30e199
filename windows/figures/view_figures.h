// Every view's pictures as figures, for a run without windows: which pictures a view has, their
// size in the window's design, their colours, and the drawing routine that paints them on screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/analysis/evaluation.h"
#include "ui/canvas.h"

namespace oskaplot {

// What a picture is drawn from besides the evaluated file.
struct FigureInputs {
    char decimalSeparator = '.';
    std::string today;  // mm-dd-yyyy, printed in the table's header
};

struct ViewFigure {
    const char* pictureName;
    // The picture's drawing area in twips of the window's design.
    double designWidth, designHeight;
    // On white rather than on the system's window colour (the path plot).
    bool whiteBackground;
    // In a single-line border (every picture but the table, which is the window's surface).
    bool framed;
    // False where the window hides the picture for this file (a graph of missing data).
    std::function<bool(const Evaluation&)> shown;
    std::function<void(Canvas&, const Evaluation&, const FigureInputs&)> draw;
};

struct ViewFigures {
    const char* viewName;
    std::vector<ViewFigure> pictures;
};

// The four views in the order of the main window's buttons, each with its pictures.
const std::vector<ViewFigures>& allViewFigures();

}  // namespace oskaplot
