// What the annotated form of a view's picture adds around it, for a figure that stands alone in
// a paper: a title, the axes' values with units, time in months, the legend, and for the path
// plot the side's directions and a scale bar. Computed from the evaluated file and the user
// coordinates the picture was drawn in. The patient's name is left out: the title names the
// data file, the view and the picture.
#pragma once

#include <string>
#include <vector>

#include "core/analysis/evaluation.h"
#include "core/views/annotation/axis_ticks.h"
#include "core/views/comparability/comparability_content.h"
#include "core/views/graphics/graph_content.h"

namespace oskaplot {

// The user coordinates a picture was drawn in, as its drawing routine set them: left and top
// edge, width and height (negative: y grows upwards).
struct PlotWindow {
    double left = 0, top = 0, width = 0, height = 0;
    bool set = false;  // false: the picture set none (nothing could be mapped)
};

// How a legend entry's sample line is drawn, as the picture draws that line.
enum class LegendStroke { ThickSolid, Solid, Dotted, Dashed, DashDotDot, OverlapRed };

struct AnnotationLegendEntry {
    std::string text;
    LegendStroke stroke = LegendStroke::Solid;
    bool operator==(const AnnotationLegendEntry&) const = default;
};

struct AnnotatedAxis {
    std::string title;  // with its unit
    std::vector<AxisTick> ticks;
};

struct FigureAnnotation {
    std::string title;                   // bold, the first line
    std::string subtitle;                // the side, the radiographs and the analysis settings
    AnnotatedAxis horizontal, vertical;  // tick positions in the picture's user units
    std::vector<AnnotationLegendEntry> legend;
    // Beside the horizontal axis' title at its left and right end, and above the picture.
    std::string leftCaption, rightCaption, topCaption;
    double scaleBar = 0;  // a horizontal bar's length in user units, 0 for none
    std::string scaleBarLabel;
};

// About this many ticks on an axis.
inline constexpr int kAnnotationTickCount = 6;

// `dataFileName` is the data file's name without its directory.
FigureAnnotation graphAnnotation(const Evaluation& data, GraphPicture picture,
                                 const PlotWindow& window, const std::string& dataFileName,
                                 char decimalSeparator);
FigureAnnotation pathAnnotation(const Evaluation& data, const PlotWindow& window,
                                const std::string& dataFileName, char decimalSeparator);
// The three distances drawn apart by their dash pattern: solid, dashed, dotted.
FigureAnnotation comparabilityAnnotation(const Evaluation& data, GridDistances distances,
                                         const PlotWindow& window, const std::string& dataFileName,
                                         char decimalSeparator);

// The dash pattern that tells distance `index` (0, 1, 2) of a comparability plot apart.
LegendStroke distanceStroke(int index);

}  // namespace oskaplot
