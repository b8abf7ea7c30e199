// The annotated form of a picture: the picture drawn by its own routine into an inner rectangle,
// and around it, by this routine, the title, the frame with the axes' ticks and values, the
// captions, the scale bar and the legend, from the annotation the core computed. Texts are
// measured with the canvas' font, so none overlaps another and none leaves the figure.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/views/annotation/figure_annotation.h"
#include "ui/canvas.h"

namespace oskaplot {

using MeasureText = std::function<TextExtent(const std::string& text, const TextStyle& style)>;

// The styles of the annotation's texts.
TextStyle annotationTitleStyle();
TextStyle annotationTextStyle();

// Where everything goes, in whole pixels of the figure.
struct AnnotationLayout {
    double width = 0, height = 0;  // the whole figure
    CanvasRect picture;            // the picture's drawing area
    double titleTop = 0, subtitleTop = 0, topCaptionTop = 0;
    double tickLabelTop = 0;  // the horizontal axis' labels
    double captionsTop = 0;   // the left and right captions
    double axisTitleTop = 0;  // the horizontal axis' title
    double verticalTitleLeft = 0;
    double scaleBarTop = 0;
    std::vector<CanvasPoint> legendEntries;  // the top left of each entry's sample
};

AnnotationLayout layoutAnnotation(const FigureAnnotation& annotation, double pictureWidth,
                                  double pictureHeight, const MeasureText& measure);

// Draws everything but the picture on a canvas of layout.width by layout.height pixels, setting
// its scale to those pixels and clearing it first. `window` places the ticks: the user
// coordinates the picture was drawn in over layout.picture.
void drawAnnotation(Canvas& canvas, const FigureAnnotation& annotation,
                    const AnnotationLayout& layout, const PlotWindow& window);

// The user coordinates a drawing routine sets on a drawing area of `area` pixels, found by letting
// it draw on a canvas that keeps nothing else.
PlotWindow plotWindowOf(const std::function<void(Canvas&)>& draw, CanvasSize area);

}  // namespace oskaplot
