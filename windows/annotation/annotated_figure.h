// A view's picture in its annotated form, for the figure menu and the batch tool alike: the
// picture drawn by its own routine, and around it what its annotation says, laid out with the
// look's font.
#pragma once

#include "ui/figure_writer.h"
#include "windows/view_figure.h"

namespace oskaplot {

// The picture's name in the annotated figure's file ("x-migration-annotated").
std::string annotatedPictureName(const ViewFigure& figure);

// The picture as the annotated form draws it (the inputs marked annotated).
DrawPicture annotatedPicture(const ViewFigure& figure, const Evaluation& data,
                             const FigureInputs& inputs);

// What the annotated form draws around it; the figure must have an annotation.
SurroundPicture annotatedSurround(const ViewFigure& figure, const Evaluation& data,
                                  const FigureInputs& inputs);

}  // namespace oskaplot
