/*
 * Describes the path plot as a figure: its place and size come from the plotPicture design, one
 * callback draws it and another supplies its annotation. The description is built on the first
 * call of pathFigures and shared by later ones.
 */
#include "windows/path/path_figures.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/views/path/path_layout.h"
#include "windows/path/path_plot.h"

namespace oskaplot {

namespace {

ViewFigures makePathFigures() {
    for (const PathControlDesign& d : kPathControls) {
        if (std::string_view(d.name) != "plotPicture") continue;
        // The path view keeps the name its button and its hardcopy go by.
        return {"kineplot",
                {{"path", d.name, d.left, d.top, d.width, d.height, true, true, alwaysShown,
                  [](Canvas& canvas, const Evaluation& data, const FigureInputs&) {
                      // The content is computed for the area of the canvas passed in, so it fits
                      // each size it is drawn at.
                      const CanvasSize area = canvas.areaSize();
                      drawPathPlot(pathPlotContent(data, {area.width, area.height}), canvas);
                  },
                  [](const Evaluation& data, const FigureInputs& inputs, const PlotWindow& window) {
                      return pathAnnotation(data, window, dataFileNameOf(data),
                                            inputs.decimalSeparator);
                  }}}};
    }
    // Reached only when kPathControls has no plotPicture entry.
    throw std::logic_error("no design of the path plot");
}

}  // namespace

const ViewFigures& pathFigures() {
    static const ViewFigures figures = makePathFigures();
    return figures;
}

}  // namespace oskaplot
