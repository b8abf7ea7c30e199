/*
 * Draws a report's figures onto a PDF page or into SVG documents. Both paths build their content
 * with figureContent, work out the height it needs and hand it to drawReportFigure; the page path
 * leaves the caption to its caller, while the SVG has it drawn with the chart. Texts are measured
 * in the font that figureLook gives the canvas, so heights worked out beforehand agree with what
 * is drawn.
 */
#include "report/report_figures.h"

#include <algorithm>
#include <cmath>

#include "report/report_figure_drawing.h"
#include "ui/canvas_painting.h"
#include "ui/figure_writer.h"

namespace oskaplot {

std::vector<ReportFigure> reportFigures(const StudyReport& report,
                                        const ReportRendering& rendering) {
    return reportFigures(report, analysisSettingsText(rendering.analysis),
                         rendering.decimalSeparator);
}

void drawFigureChart(QPainter& painter, const QRectF& target, const StudyReport& report,
                     const ReportFigure& figure, const ReportRendering& rendering) {
    const ReportFigureContent content = figureContent(report, figure, rendering.decimalSeparator);
    const double height = figureChartHeight(content, measureFigureText);
    painter.save();
    painter.translate(target.topLeft());
    // One chart pixel becomes target.width() / 640 page units: a target of 320 by 210 halves a
    // chart 420 high. The two factors agree where the target has the aspect that figureChartHeight
    // gives; else texts and marks are stretched.
    painter.scale(target.width() / kFigureChartWidth, target.height() / height);
    PictureLook look = figureLook(
        QSize(static_cast<int>(kFigureChartWidth), static_cast<int>(std::lround(height))));
    look.cosmeticPens = false;  // lines as thin, relative to the figure, as in the SVG
    VectorCanvas canvas(painter, look);
    drawReportFigure(canvas, content, false);
    painter.restore();
}

QByteArray figureSvg(const StudyReport& report, const ReportFigure& figure,
                     const ReportRendering& rendering) {
    const ReportFigureContent content = figureContent(report, figure, rendering.decimalSeparator);
    // The caption is drawn too, so the height comes from the function that counts it; the chart's
    // height alone would leave it no room.
    const double height = figureHeightWithCaption(content, measureFigureText);
    const PictureLook look = figureLook(
        QSize(static_cast<int>(kFigureChartWidth), static_cast<int>(std::lround(height))));
    return figureBytes(
        FigureFormat::Svg, look,
        [&content](Canvas& canvas) { drawReportFigure(canvas, content, true); },
        QString::fromStdString(content.title), QString::fromStdString(content.caption));
}

double figureChartHeight(const StudyReport& report, const ReportFigure& figure,
                         const ReportRendering& rendering) {
    return figureChartHeight(figureContent(report, figure, rendering.decimalSeparator),
                             measureFigureText);
}

std::string figureFileName(const std::string& pdfStem, const ReportFigure& figure) {
    std::string name = pdfStem + "-figure-" + std::to_string(figure.number) + "-" + figure.fileTag;
    if (figure.parts > 1) {
        // Padded to the digits of the last part, so that the files sort in their order.
        const std::string part = std::to_string(figure.part);
        const std::size_t digits = std::to_string(figure.parts).size();
        // Part 2 of 12 gets 2 - 1 = 1 zero, giving "-part-02". The min keeps the unsigned
        // subtraction from wrapping if a part's number has more digits than the count of parts.
        name += "-part-" + std::string(digits - std::min(digits, part.size()), '0') + part;
    }
    return name + ".svg";
}

QFont reportFont(double pixelSize, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    font.setBold(bold);
    return font;
}

PictureLook figureLook(QSize pixels) {
    PictureLook look;
    look.size = pixels;
    look.font = reportFont(kFigureLabelPixels);
    return look;
}

TextExtent measureFigureText(const std::string& text, const TextStyle& style) {
    return measureCanvasText(reportFont(kFigureLabelPixels), text, style);
}

}  // namespace oskaplot
