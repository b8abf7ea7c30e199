/*
 * Builds the deferred drawing calls for an annotated figure. Both run the figure's own routine
 * with a copy of the inputs marked annotated. The surround first runs it on a probe to learn its
 * user coordinates, then computes the annotation, lays it out and returns the size, the picture's
 * position and a routine that draws the rest.
 */
#include "windows/annotation/annotated_figure.h"

#include "ui/canvas_painting.h"
#include "windows/annotation/annotation_drawing.h"

namespace oskaplot {

namespace {

FigureInputs markedAnnotated(FigureInputs inputs) {
    inputs.annotated = true;
    return inputs;
}

}  // namespace

std::string annotatedPictureName(const ViewFigure& figure) {
    return std::string(figure.pictureName) + "-annotated";
}

DrawPicture annotatedPicture(const ViewFigure& figure, const Evaluation& data,
                             const FigureInputs& inputs) {
    // The figure and the data are held by reference and must outlive the returned call; the inputs
    // are copied.
    return [&figure, &data, marked = markedAnnotated(inputs)](Canvas& canvas) {
        figure.draw(canvas, data, marked);
    };
}

SurroundPicture annotatedSurround(const ViewFigure& figure, const Evaluation& data,
                                  const FigureInputs& inputs) {
    return [&figure, &data, marked = markedAnnotated(inputs)](const PictureLook& look) {
        const PlotWindow window = plotWindowOf(
            [&](Canvas& canvas) { figure.draw(canvas, data, marked); },
            {static_cast<double>(look.size.width()), static_cast<double>(look.size.height())});
        FigureAnnotation annotation = figure.annotate(data, marked, window);
        const QFont font = look.font;
        const AnnotationLayout layout =
            layoutAnnotation(annotation, look.size.width(), look.size.height(),
                             [font](const std::string& text, const TextStyle& style) {
                                 return measureCanvasText(font, text, style);
                             });
        // The layout has rounded these values up to whole pixels, so the casts lose nothing.
        return FigureSurround{
            QSize(static_cast<int>(layout.width), static_cast<int>(layout.height)),
            QPoint(static_cast<int>(layout.picture.left), static_cast<int>(layout.picture.top)),
            [annotation = std::move(annotation), layout, window](Canvas& canvas) {
                drawAnnotation(canvas, annotation, layout, window);
            }};
    };
}

}  // namespace oskaplot
