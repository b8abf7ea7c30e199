/*
 * Builds the texts, tick positions and legend that surround a picture, without drawing anything.
 * The three builders follow one path: a title from data file, view and content, a subtitle from
 * the analysis settings, then axes measured from the window the picture was drawn in, then a
 * legend in the strokes the picture uses. Titles and legends do not depend on the window, so a
 * picture that set none still gets them, but no ticks and no scale bar. No state is shared between
 * calls.
 */
#include "core/views/annotation/figure_annotation.h"

#include <algorithm>
#include <cmath>

#include "core/data/settings_rules.h"
#include "core/report/report_tables.h"
#include "core/views/path/path_plot_geometry.h"
#include "core/views/path/path_tables.h"

namespace oskaplot {

namespace {

// The pointers refer to string literals, so the struct can be returned and copied freely. The word
// for the solid curve is used twice: as its own legend entry and inside the one for the overlap
// map.
struct GraphWords {
    const char* title;
    const char* axis;
    const char* solid;
    const char* dotted;
};

// Wear leaves the switch and takes the return below it, so a value outside the enum also gets the
// wear words instead of running off the end of the function.
GraphWords graphWords(GraphPicture picture) {
    switch (picture) {
        case GraphPicture::XMigration:
            return {"X migration", "X migration (mm), + = lateral", "head", "cup"};
        case GraphPicture::YMigration:
            return {"Y migration", "Y migration (mm), + = cranial", "head", "cup"};
        case GraphPicture::CupAngles:
            return {"cup angles", "change of angle (\u00b0)", "inclination", "anteversion"};
        case GraphPicture::Wear:
            break;
    }
    return {"wear", "wear (mm), + = medial / cranial", "wear X", "wear Y"};
}

// The side, the count of radiographs and the analysis settings the picture was computed with.
std::string subtitleOf(const Evaluation& data) {
    const int count = data.file.radiographCount;
    return data.file.sideOfProsthesis + " hip, " + std::to_string(count) +
           (count == 1 ? " radiograph" : " radiographs") + "; time limit " +
           timeLimitText(data.settings.timeLimitDays) + " months, comp limit " +
           std::to_string(data.settings.compLimitMm) + " mm, dual comp " +
           switchText(data.settings.dualComp);
}

std::string titleOf(const std::string& dataFileName, const char* view, const std::string& what) {
    return dataFileName + " \u2013 " + view + ": " + what;
}

// A window with y growing upwards has a negative height, so its top edge is the high one: top 5
// and height -10 give 5 and -5, of which this returns -5 and highOf 5.
double lowOf(double edge, double extent) {
    return std::min(edge, edge + extent);
}
double highOf(double edge, double extent) {
    return std::max(edge, edge + extent);
}

// Tick positions stay in days, the unit of the window, while their labels count months from the
// first radiograph. That one is at index 1, since the series are numbered from 1.
AnnotatedAxis monthAxis(const Evaluation& data, const PlotWindow& window) {
    if (!window.set) return {"time since the first radiograph (months)", {}};
    return {"time since the first radiograph (months)",
            monthTicks(lowOf(window.left, window.width), highOf(window.left, window.width),
                       data.file.timeDays[1], kAnnotationTickCount)};
}

AnnotatedAxis valueAxis(std::string title, const PlotWindow& window, char separator) {
    if (!window.set) return {std::move(title), {}};
    return {std::move(title),
            valueTicks(lowOf(window.top, window.height), highOf(window.top, window.height),
                       kAnnotationTickCount, separator)};
}

// Strips blanks only, not tabs or line ends. Text of nothing but blanks must return early, because
// substr would throw at a start of npos. For "  medial " the first letter is at 2 and the last at
// 7, which gives a length of 7 - 2 + 1 = 6.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

LegendStroke distanceStroke(int index) {
    constexpr LegendStroke kStrokes[] = {LegendStroke::Solid, LegendStroke::Dashed,
                                         LegendStroke::Dotted};
    // The clamp keeps the read inside the array: an index below 0 gives solid, one above 2 gives
    // dotted.
    return kStrokes[std::clamp(index, 0, 2)];
}

FigureAnnotation graphAnnotation(const Evaluation& data, GraphPicture picture,
                                 const PlotWindow& window, const std::string& dataFileName,
                                 char decimalSeparator) {
    const GraphWords words = graphWords(picture);
    FigureAnnotation a;
    a.title = titleOf(dataFileName, "graphics", words.title);
    a.subtitle = subtitleOf(data);
    a.horizontal = monthAxis(data, window);
    a.vertical = valueAxis(words.axis, window, decimalSeparator);
    a.legend = {{words.solid, LegendStroke::ThickSolid}, {words.dotted, LegendStroke::Dotted}};
    // These are the same two conditions under which parameterGraph lets overlap strokes through.
    // The entry also appears when the series has no spanning pairs and the map is therefore empty.
    if (data.settings.overlapMap && hasOverlapMap(picture))
        a.legend.push_back({std::string("comparable pairs of ") + words.solid + " (overlap map)",
                            LegendStroke::OverlapRed});
    return a;
}

FigureAnnotation pathAnnotation(const Evaluation& data, const PlotWindow& window,
                                const std::string& dataFileName, char decimalSeparator) {
    FigureAnnotation a;
    a.title = titleOf(dataFileName, "kineplot", "paths of head and cup");
    a.subtitle = subtitleOf(data);
    // A mirrored plot shows each X at its negative: the labels give the X measured.
    const int sign = mirrorsLateral(data.file.sideOfProsthesis) ? -1 : 1;
    a.horizontal.title = "X (mm)";
    a.vertical.title = "Y (mm)";
    if (window.set) {
        // The sign changes the labels, not the positions: in a mirrored plot the tick at -10 stays
        // there and reads 10.
        a.horizontal.ticks =
            valueTicks(lowOf(window.left, window.width), highOf(window.left, window.width),
                       kAnnotationTickCount, decimalSeparator, sign);
        a.vertical.ticks =
            valueTicks(lowOf(window.top, window.height), highOf(window.top, window.height),
                       kAnnotationTickCount, decimalSeparator);
        // A quarter of the width is the upper bound, rounded down to a round length: a width of 30
        // allows 7.5 and gives a bar of 5.
        a.scaleBar = scaleBarLength(window.width, 0.25);
        // Decimals needed to write a bar shorter than 1: 0.2 gives 0.699, rounded up to 1, and
        // 0.05 gives 1.301, rounded up to 2. The small subtraction keeps 0.1 at one decimal should
        // the logarithm come out a hair above 1.
        const int decimals =
            a.scaleBar >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(a.scaleBar) - 1e-9));
        if (a.scaleBar > 0)
            a.scaleBarLabel = fixedDecimals(a.scaleBar, decimals, decimalSeparator) + " mm";
    }
    const SideCaptions side = sideCaptions(data.file.sideOfProsthesis);
    a.leftCaption = trimmed(side.left);
    a.rightCaption = trimmed(side.right);
    a.topCaption = "cranial";
    // Head and cup are listed only when their path is switched on; the entry for the axes is added
    // regardless.
    if (data.settings.headPath) a.legend.push_back({"head", LegendStroke::ThickSolid});
    if (data.settings.cupPath) a.legend.push_back({"cup", LegendStroke::Dotted});
    a.legend.push_back({"axes through the first radiograph", LegendStroke::DashDotDot});
    return a;
}

FigureAnnotation comparabilityAnnotation(const Evaluation& data, GridDistances distances,
                                         const PlotWindow& window, const std::string& dataFileName,
                                         char decimalSeparator) {
    const bool yLines = distances == GridDistances::YLines;
    const char* lines = yLines ? "y-parallel lines" : "x-parallel lines";
    FigureAnnotation a;
    a.title = titleOf(dataFileName, "comparability",
                      std::string("distances of the ") + lines + " of the grid");
    a.subtitle = subtitleOf(data);
    a.horizontal = monthAxis(data, window);
    a.vertical = valueAxis("change since the first radiograph (mm)", window, decimalSeparator);
    // Labels count from 1 and strokes from 0, so "distance 1" is solid, "distance 2" dashed and
    // "distance 3" dotted. The order is that in which comparabilityPlot stores the three lines of
    // a step.
    for (int i = 0; i < 3; ++i)
        a.legend.push_back({"distance " + std::to_string(i + 1), distanceStroke(i)});
    return a;
}

}  // namespace oskaplot
