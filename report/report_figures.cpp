#include "report/report_figures.h"

#include <QBuffer>
#include <QChart>
#include <QSvgGenerator>
#include <QTextDocument>
#include <QTextOption>
#include <cctype>

#include "core/data/print_form.h"
#include "report/report_chart.h"

namespace oskaplot {

namespace {

constexpr double kCaptionPixels = 11;
constexpr double kSvgCaptionGap = 6;

std::string tagOf(const std::string& name) {
    std::string tag;
    for (const char c : name) tag += c == ' ' ? '-' : static_cast<char>(std::tolower(c));
    return tag;
}

std::string measureCaption(const StudyReport& report, ReportMeasure measure) {
    std::string name = measureName(measure);
    name.front() = static_cast<char>(std::toupper(name.front()));
    return name + " [" + kMeasureUnit +
           "] over the time since the first radiograph: every hip's analysed curve (grey, "
           "broken where its diagram is disconnected) and each group's mean at " +
           followUpsText(report.followUpMonths) +
           " with its 95 % confidence interval (Student t), the groups set side by side around "
           "each follow-up; beneath the axis n, the hips with a value, per group in its colour.";
}

std::string wearRateCaption(const StudyReport& report, char separator) {
    return "Wear rate [mm/year] of every hip (the least-squares slope of the wear magnitude "
           "after the first three months) per group, with the group's mean (bar) and its 95 % "
           "confidence interval (Student t); dashed: the flag threshold of " +
           singleText(report.thresholds.wearRate, separator) + " mm/year.";
}

// The caption as laid-out text `width` wide.
void layOutCaption(QTextDocument& document, const std::string& caption, double width) {
    document.setDefaultFont(reportFont(kCaptionPixels));
    document.setDocumentMargin(0);
    document.setPlainText(QString::fromStdString(caption));
    document.setTextWidth(width);
}

}  // namespace

std::vector<ReportFigure> reportFigures(const StudyReport& report,
                                        const ReportRendering& rendering) {
    const std::string settings = " Analysis: " + analysisSettingsText(rendering.analysis) + ".";
    std::vector<ReportFigure> figures;
    int number = 1;
    for (const ReportMeasure measure : kReportMeasures) {
        figures.push_back(
            {number, measure,
             "Figure " + std::to_string(number) + ". " + measureCaption(report, measure) + settings,
             tagOf(measureName(measure))});
        ++number;
    }
    figures.push_back({number, std::nullopt,
                       "Figure " + std::to_string(number) + ". " +
                           wearRateCaption(report, rendering.decimalSeparator) + settings,
                       "wear-rate"});
    return figures;
}

void drawFigureChart(QPainter& painter, const QRectF& target, const StudyReport& report,
                     const ReportFigure& figure, const ReportRendering& rendering) {
    const FigureChart chart = figureChart(report, figure.measure, rendering);
    chart.scene->render(&painter, target, QRectF(QPointF(0, 0), kFigureChartSize),
                        Qt::KeepAspectRatio);
}

QByteArray figureSvg(const StudyReport& report, const ReportFigure& figure,
                     const ReportRendering& rendering) {
    QTextDocument caption;
    layOutCaption(caption, figure.caption, kFigureChartSize.width() - 16);
    const double height = kFigureChartSize.height() + kSvgCaptionGap + caption.size().height() + 8;
    const QSize size(static_cast<int>(kFigureChartSize.width()), static_cast<int>(height + 0.5));

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QString::fromStdString(figure.caption.substr(0, figure.caption.find(". ") + 1)));
    svg.setDescription(QString::fromStdString(figure.caption));
    QPainter painter(&svg);
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    drawFigureChart(painter, QRectF(QPointF(0, 0), kFigureChartSize), report, figure, rendering);
    painter.translate(8, kFigureChartSize.height() + kSvgCaptionGap);
    caption.drawContents(&painter);
    painter.end();
    return bytes;
}

std::string figureFileName(const std::string& pdfStem, const ReportFigure& figure) {
    return pdfStem + "-figure-" + std::to_string(figure.number) + "-" + figure.fileTag + ".svg";
}

}  // namespace oskaplot
