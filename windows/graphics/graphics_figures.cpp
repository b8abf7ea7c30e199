/*
 * Builds the descriptions of the four graphs by joining the name table here with the design
 * geometry in kGraphicsControls. The object name is the key between the two. Each description
 * carries closures that decide whether the graph is shown, draw it and annotate it.
 */
#include "windows/graphics/graphics_figures.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/views/graphics/graph_content.h"
#include "core/views/graphics/graphics_layout.h"
#include "windows/graphics/graph_drawing.h"

namespace oskaplot {

namespace {

struct GraphName {
    GraphPicture picture;
    const char* pictureName;
    const char* objectName;
};

// The order fixes each graph's index, which the graphics window also uses for its titles. An
// objectName must match a name in kGraphicsControls exactly.
constexpr std::array<GraphName, 4> kGraphs = {{
    {GraphPicture::XMigration, "x-migration", "xMigrationGraph"},
    {GraphPicture::YMigration, "y-migration", "yMigrationGraph"},
    {GraphPicture::CupAngles, "cup-angles", "cupAngleGraph"},
    {GraphPicture::Wear, "wear", "wearGraph"},
}};

const GraphicsControlDesign& designOf(const char* objectName) {
    for (const GraphicsControlDesign& control : kGraphicsControls)
        if (std::string_view(objectName) == control.name) return control;
    throw std::logic_error(std::string("no design of ") + objectName);
}

ViewFigures makeGraphicsFigures() {
    ViewFigures view{"graphics", {}};
    for (const GraphName& graph : kGraphs) {
        const GraphicsControlDesign& d = designOf(graph.objectName);
        // A copy of the enum value, so the closures hold no reference to the loop's entry.
        const GraphPicture picture = graph.picture;
        view.pictures.push_back(
            {graph.pictureName, graph.objectName, d.left, d.top, d.width, d.height, false, true,
             [picture](const Evaluation& data) { return graphShown(data.file, picture); },
             [picture](Canvas& canvas, const Evaluation& data, const FigureInputs&) {
                 drawParameterGraph(canvas, parameterGraph(data, picture));
             },
             [picture](const Evaluation& data, const FigureInputs& inputs,
                       const PlotWindow& window) {
                 return graphAnnotation(data, picture, window, dataFileNameOf(data),
                                        inputs.decimalSeparator);
             }});
    }
    return view;
}

}  // namespace

const ViewFigures& graphicsFigures() {
    // If a design is missing, the exception leaves this uninitialised and the next call tries
    // again.
    static const ViewFigures figures = makeGraphicsFigures();
    return figures;
}

}  // namespace oskaplot
