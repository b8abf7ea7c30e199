// Drawing of a study report's figure on a canvas, from the content the core computed: the
// legend on top, the plot with its grid, axes and ticks, every hip's curve, the groups' means
// and intervals, and the rows of n beneath. The same routine draws the PDF's pages and the SVG
// figures; it measures every text with the canvas, so no two texts overlap and none leaves the
// figure.
#pragma once

#include <cstddef>

#include "core/report/report_figure_content.h"
#include "report/report_figure_layout.h"
#include "ui/canvas.h"

namespace oskaplot {

// The colour and marker of group `index` of a figure: distinct for the kGroupsPerFigure groups
// that a figure shows at most.
Colour groupColour(std::size_t index);
MarkerShape groupMarker(std::size_t index);
inline constexpr Colour kHipCurveColour{150, 150, 150};

// The figure's height in whole pixels with its caption beneath, as an SVG figure shows it.
double figureHeightWithCaption(const ReportFigureContent& content, const MeasureText& measure);

// Draws on a canvas of kFigureChartWidth by figureChartHeight pixels (or, with the caption, of
// figureHeightWithCaption), setting its scale to those pixels.
void drawReportFigure(Canvas& canvas, const ReportFigureContent& content, bool withCaption);

}  // namespace oskaplot
