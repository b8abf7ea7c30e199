/*
 * Describes the two plots as names, a design rectangle in twips, and closures that draw or
 * annotate them. The plots differ in their names, left edge and GridDistances value, which the
 * closures hold by value and so keep after plotFigure returns.
 */
#include "windows/comparability/comparability_figures.h"

#include "core/views/comparability/comparability_content.h"
#include "windows/comparability/comparability_drawing.h"

namespace oskaplot {

namespace {

ViewFigure plotFigure(const char* pictureName, const char* objectName, double left,
                      GridDistances distances) {
    return {
        pictureName,
        objectName,
        left,
        1680,
        kComparabilityPlotDesignSize,
        kComparabilityPlotDesignSize,
        false,
        true,
        alwaysShown,
        [distances](Canvas& canvas, const Evaluation& data, const FigureInputs& inputs) {
            // The content is computed from the evaluation at every drawing; nothing is cached
            // between calls.
            drawComparabilityPlot(
                canvas, comparabilityPlot(data, distances),
                inputs.annotated ? DistanceLines::ApartByDash : DistanceLines::AsOnScreen);
        },
        [distances](const Evaluation& data, const FigureInputs& inputs, const PlotWindow& window) {
            return comparabilityAnnotation(data, distances, window, dataFileNameOf(data),
                                           inputs.decimalSeparator);
        }};
}

}  // namespace

const ViewFigures& comparabilityFigures() {
    // Built on the first call and shared afterwards. The window finds its plots by position, so
    // y-lines must stay at 0 and x-lines at 1.
    static const ViewFigures figures{
        "comparability",
        {plotFigure("y-lines", "yLinesPlot", 240, GridDistances::YLines),
         plotFigure("x-lines", "xLinesPlot", 4560, GridDistances::XLines)}};
    return figures;
}

}  // namespace oskaplot
