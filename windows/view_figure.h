// The description of a view's pictures, one list per view: what each picture is called in
// figure files and in the window, where it lies in the window's design, how it looks, when the
// window shows it and how it is drawn (its content computed in the core, then its drawing
// routine). The window, its figure menu, the batch figures and the tests all use this list.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/analysis/evaluation.h"
#include "core/data/text_encoding.h"
#include "core/views/annotation/figure_annotation.h"
#include "ui/canvas.h"

namespace oskaplot {

// What a picture is drawn from besides the evaluated file.
struct FigureInputs {
    char decimalSeparator = '.';
    std::string today;  // mm-dd-yyyy, printed in the table's header
    // For the annotated form: lines the screen draws alike are drawn apart where its legend
    // tells them apart (the three distances of a comparability plot).
    bool annotated = false;
};

// What the annotated form adds around a picture, from the user coordinates it was drawn in.
using AnnotatePicture =
    std::function<FigureAnnotation(const Evaluation&, const FigureInputs&, const PlotWindow&)>;

struct ViewFigure {
    const char* pictureName;  // in figure files: "P1-graphics-x-migration.svg"
    const char* objectName;   // of the window's picture box
    // The picture's rectangle in twips of the window's design.
    double designLeft, designTop, designWidth, designHeight;
    // On white rather than on the system's window colour (the path plot).
    bool whiteBackground;
    // In a single-line border (every picture but the table, which is the window's surface).
    bool framed;
    // False where the window hides the picture for this file (a graph of missing data).
    std::function<bool(const Evaluation&)> shown;
    // The picture's content of the evaluation, handed to its drawing routine.
    std::function<void(Canvas&, const Evaluation&, const FigureInputs&)> draw;
    // Empty where the picture has no annotated form (the printed table: its header is its
    // annotation).
    AnnotatePicture annotate;
};

// The data file's name without its directory, as the annotation's title shows it.
inline std::string dataFileNameOf(const Evaluation& data) {
    return displayPath(std::filesystem::path(data.file.dataFilePath).filename().string());
}

struct ViewFigures {
    // Names the view in figure files and its hardcopy ("graphics").
    const char* viewName;
    std::vector<ViewFigure> pictures;
};

// Shown whatever the file holds.
inline bool alwaysShown(const Evaluation&) {
    return true;
}

}  // namespace oskaplot
