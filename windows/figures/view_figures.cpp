#include "windows/figures/view_figures.h"

#include "core/views/comparability/comparability_content.h"
#include "core/views/figure_names.h"
#include "core/views/graphics/graph_content.h"
#include "core/views/graphics/graphics_layout.h"
#include "core/views/path/path_layout.h"
#include "core/views/table/table_content.h"
#include "windows/comparability/comparability_drawing.h"
#include "windows/graphics/graph_drawing.h"
#include "windows/path/path_plot.h"
#include "windows/table/table_drawing.h"

namespace oskaplot {

namespace {

// The picture's rectangle in a view's design, looked up by the control's name.
template <typename Controls>
const auto& designOf(const Controls& controls, std::string_view name) {
    for (const auto& control : controls)
        if (name == control.name) return control;
    return controls.front();
}

bool always(const Evaluation&) {
    return true;
}

ViewFigures graphicsFigures() {
    constexpr const char* kControlNames[] = {"xMigrationGraph", "yMigrationGraph", "cupAngleGraph",
                                             "wearGraph"};
    ViewFigures view{kGraphicsViewName, {}};
    for (std::size_t i = 0; i < std::size(kGraphPictures); ++i) {
        const auto& design = designOf(kGraphicsControls, kControlNames[i]);
        const GraphPicture picture = kGraphPictures[i];
        std::function<bool(const Evaluation&)> shown = always;
        if (picture == GraphPicture::CupAngles)
            shown = [](const Evaluation& data) {
                return graphShown(data.file, GraphPicture::CupAngles);
            };
        if (picture == GraphPicture::Wear)
            shown = [](const Evaluation& data) {
                return graphShown(data.file, GraphPicture::Wear);
            };
        view.pictures.push_back(
            {kGraphFigureNames[i], design.width, design.height, false, true, shown,
             [picture](Canvas& canvas, const Evaluation& data, const FigureInputs&) {
                 drawParameterGraph(canvas, parameterGraph(data, picture));
             }});
    }
    return view;
}

ViewFigures pathFigures() {
    const auto& design = designOf(kPathControls, "plotPicture");
    return {kPathViewName,
            {{kPathPlotFigureName, design.width, design.height, true, true, always,
              [](Canvas& canvas, const Evaluation& data, const FigureInputs&) {
                  drawPathPlot(pathPlotContent(data), canvas);
              }}}};
}

ViewFigures tableFigures() {
    return {kTableViewName,
            {{kTableFigureName, kTableDesignWidth, kTableDesignHeight, false, false, always,
              [](Canvas& canvas, const Evaluation& data, const FigureInputs& inputs) {
                  printTableText(canvas, printedTable(data, inputs.decimalSeparator, inputs.today));
              }}}};
}

ViewFigures comparabilityFigures() {
    constexpr GridDistances kDistances[] = {GridDistances::YLines, GridDistances::XLines};
    ViewFigures view{kComparabilityViewName, {}};
    for (std::size_t i = 0; i < std::size(kDistances); ++i) {
        const GridDistances distances = kDistances[i];
        view.pictures.push_back(
            {kComparabilityFigureNames[i], kComparabilityPlotDesignSize,
             kComparabilityPlotDesignSize, false, true, always,
             [distances](Canvas& canvas, const Evaluation& data, const FigureInputs&) {
                 drawComparabilityPlot(
                     canvas, comparabilityPlot(data, comparabilityRanges(data), distances));
             }});
    }
    return view;
}

}  // namespace

const std::vector<ViewFigures>& allViewFigures() {
    static const std::vector<ViewFigures> views = {graphicsFigures(), pathFigures(), tableFigures(),
                                                   comparabilityFigures()};
    return views;
}

}  // namespace oskaplot
