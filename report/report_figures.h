// The figures of a study report in their order, with numbers, captions and the names of their
// SVG files, drawn onto a page of the PDF or as SVG documents through the figure writer.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <string>
#include <vector>

#include "core/report/report_figure_content.h"
#include "core/report/report_texts.h"
#include "ui/vector_canvas.h"

namespace oskaplot {

// One figure per measure, then the wear rates, with the settings in every caption.
std::vector<ReportFigure> reportFigures(const StudyReport& report,
                                        const ReportRendering& rendering);

// The chart's height in its pixels (kFigureChartWidth wide): taller than usual where its legend
// or labels need the room.
double figureChartHeight(const StudyReport& report, const ReportFigure& figure,
                         const ReportRendering& rendering);

// The chart of a figure (without its caption) into `target`, which has the chart's aspect.
void drawFigureChart(QPainter& painter, const QRectF& target, const StudyReport& report,
                     const ReportFigure& figure, const ReportRendering& rendering);

// The figure with its caption beneath as a standalone SVG document: vector lines and text.
QByteArray figureSvg(const StudyReport& report, const ReportFigure& figure,
                     const ReportRendering& rendering);

// "<stem>-figure-<n>-<tag>.svg", e.g. "study-figure-3-head-total.svg"; a figure in parts adds
// the part, padded to the digits of the last: "study-figure-3-head-total-part-02.svg".
std::string figureFileName(const std::string& pdfStem, const ReportFigure& figure);

// The fonts of figures and pages: one embedded family, sized in pixels (points on a page).
QFont reportFont(double pixelSize, bool bold = false);

// How a figure's canvas measures and draws its texts: in the report's font family.
PictureLook figureLook(QSize pixels);
TextExtent measureFigureText(const std::string& text, const TextStyle& style);

}  // namespace oskaplot
