// The figures of a study report in their order, with numbers, captions and the names of their
// SVG files, and their drawing onto any painter: a page of the PDF or an SVG document.
#pragma once

#include <QByteArray>
#include <QPainter>
#include <QRectF>
#include <optional>
#include <string>
#include <vector>

#include "core/report/study_report.h"
#include "report/report_texts.h"

namespace oskaplot {

struct ReportFigure {
    int number = 0;
    std::optional<ReportMeasure> measure;  // empty: the wear-rate dot plot
    std::string caption;                   // "Figure 3. ..." with the settings
    std::string fileTag;                   // "head-total", ..., "wear-rate"
};

// One figure per measure, then the wear rates.
std::vector<ReportFigure> reportFigures(const StudyReport& report,
                                        const ReportRendering& rendering);

// The chart of a figure (without its caption), scaled into `target`.
void drawFigureChart(QPainter& painter, const QRectF& target, const StudyReport& report,
                     const ReportFigure& figure, const ReportRendering& rendering);

// The figure with its caption beneath as a standalone SVG document: vector lines and text.
QByteArray figureSvg(const StudyReport& report, const ReportFigure& figure,
                     const ReportRendering& rendering);

// "<stem>-figure-<n>-<tag>.svg", e.g. "study-figure-3-head-total.svg".
std::string figureFileName(const std::string& pdfStem, const ReportFigure& figure);

}  // namespace oskaplot
