#include "report/report_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>

#include "core/report/report_tables.h"
#include "report/report_figure_drawing.h"
#include "report/report_figures.h"
#include "report/report_table_layout.h"

namespace oskaplot {

namespace {

// At 72 dots per inch one device unit is one point, and the fonts' pixels are points.
constexpr int kResolution = 72;
constexpr double kMarginMm = 18;
constexpr double kBodyPixels = 10, kHeadingPixels = 13, kTitlePixels = 20, kFooterPixels = 8;
constexpr double kFooterHeight = 16;
constexpr double kFigureHeight = 280;
const std::vector<double> kTableFontSizes = {8, 7, 6};  // whole pixels, as fonts take them
constexpr double kRowRuleWidth = 0.3, kFrameRuleWidth = 0.8;

QString shown(const std::string& text) {
    return QString::fromStdString(text);
}

// "head X ..." as a caption begins: "Head X ...".
QString sentence(const std::string& text) {
    QString caption = shown(text);
    if (!caption.isEmpty()) caption[0] = caption[0].toUpper();
    return caption;
}

// Lays out the pages from top to bottom and begins a new one where the next part does not fit.
class PageWriter {
public:
    PageWriter(QPdfWriter& writer, const ReportRendering& rendering, const StopCheck& stopped)
        : writer_(writer), painter_(&writer), rendering_(rendering), stopped_(stopped) {
        const QRect paint = writer.pageLayout().paintRectPixels(kResolution);
        width_ = paint.width();
        bottom_ = paint.height() - kFooterHeight;
        drawFooter();
    }
    ~PageWriter() { painter_.end(); }

    double width() const { return width_; }
    bool stopped() const { return stopRequested(stopped_); }
    QPainter& painter() { return painter_; }

    // Room for `height` more on this page, else a new page.
    void need(double height) {
        if (y_ > 0 && y_ + height > bottom_) newPage();
    }
    void newPage() {
        writer_.newPage();
        ++page_;
        y_ = 0;
        drawFooter();
    }
    double y() const { return y_; }
    void advance(double height) { y_ += height; }
    double spaceLeft() const { return bottom_ - y_; }

    // Wrapped text the page wide; kept on one page.
    void paragraph(const QString& text, double pixels, bool bold = false, double after = 4) {
        QTextDocument document;
        layOut(document, text, pixels, bold, width_);
        const double height = document.size().height();
        need(height);
        painter_.save();
        painter_.translate(0, y_);
        document.drawContents(&painter_);
        painter_.restore();
        y_ += height + after;
    }

    // "Label: text" with the label bold, the text wrapped beside it.
    void field(const QString& label, const QString& text) {
        QTextDocument document;
        layOut(document, QString(), kBodyPixels, false, width_);
        document.setHtml(
            QStringLiteral("<b>%1:</b> %2").arg(label.toHtmlEscaped(), text.toHtmlEscaped()));
        const double height = document.size().height();
        need(height);
        painter_.save();
        painter_.translate(0, y_);
        document.drawContents(&painter_);
        painter_.restore();
        y_ += height + 2;
    }

    void heading(const QString& text) {
        need(kHeadingPixels * 4);  // never alone at the foot of a page
        y_ += 6;
        paragraph(text, kHeadingPixels, true, 4);
    }

    static void layOut(QTextDocument& document, const QString& text, double pixels, bool bold,
                       double width) {
        document.setDefaultFont(reportFont(pixels, bold));
        document.setDocumentMargin(0);
        document.setPlainText(text);
        document.setTextWidth(width);
    }

private:
    void drawFooter() {
        painter_.save();
        painter_.setFont(reportFont(kFooterPixels));
        painter_.setPen(QColor(90, 90, 90));
        const QRectF footer(0, bottom_ + 4, width_, kFooterHeight - 4);
        painter_.drawText(footer, Qt::AlignLeft | Qt::AlignBottom,
                          QStringLiteral("%1, %2").arg(QLatin1String(kStudyReportTitle),
                                                       shown(rendering_.today)));
        painter_.drawText(footer, Qt::AlignRight | Qt::AlignBottom,
                          QStringLiteral("page %1").arg(page_));
        painter_.restore();
    }

    QPdfWriter& writer_;
    QPainter painter_;
    const ReportRendering& rendering_;
    const StopCheck& stopped_;
    double width_ = 0, bottom_ = 0, y_ = 0;
    int page_ = 1;
};

// Draws a caption at the page's position, its number ("Table 2." up to `numberEnd`) in bold;
// `document` has the caption's font and width.
void drawNumberedCaption(PageWriter& page, QTextDocument& document, const QString& text,
                         QChar numberEnd) {
    const qsizetype labelEnd = text.indexOf(numberEnd) + 1;
    document.setHtml(
        QStringLiteral("<b>%1</b>%2")
            .arg(text.left(labelEnd).toHtmlEscaped(), text.mid(labelEnd).toHtmlEscaped()));
    QPainter& painter = page.painter();
    painter.save();
    painter.translate(0, page.y());
    document.drawContents(&painter);
    painter.restore();
}

class TableWriter {
public:
    TableWriter(PageWriter& page, const ReportTable& table, int number)
        : page_(page), table_(table), number_(number) {
        QPaintDevice* device = page.painter().device();
        layout_ = layOutTable(
            table, page.width(), kTableFontSizes,
            [device](const QString& text, double pixels, bool bold) {
                return QFontMetricsF(reportFont(pixels, bold), device).horizontalAdvance(text);
            });
        font_ = reportFont(layout_.fontPixels);
        bold_ = reportFont(layout_.fontPixels, true);
    }

    void write() {
        // The caption, the header and a first row stay together.
        const double start = captionHeight(false) + rowHeight(table_.columnHeaders, bold_) +
                             (table_.rows.empty() ? 0 : rowHeight(table_.rows.front(), font_));
        page_.need(start + 8);
        drawCaption(false);
        drawHeader();
        std::string previousGroup;
        for (std::size_t r = 0; r < table_.rows.size(); ++r) {
            const auto& row = table_.rows[r];
            const double height = rowHeight(row, font_);
            if (height > page_.spaceLeft()) {
                if (page_.stopped()) return;  // a long table is many pages
                rule(kFrameRuleWidth);
                page_.newPage();
                drawCaption(true);
                drawHeader();
            } else if (r > 0 && !row.empty() && row.front() != previousGroup) {
                rule(kRowRuleWidth);  // a thin line where the first column (the group) changes
            }
            drawRow(row, font_, height);
            previousGroup = row.empty() ? std::string() : row.front();
        }
        rule(kFrameRuleWidth);
        page_.advance(14);
    }

private:
    QString captionText(bool continued) const {
        const QString label = QStringLiteral("Table %1.").arg(number_);
        if (continued) return QStringLiteral("Table %1 (continued)").arg(number_);
        return label + QLatin1Char(' ') + sentence(table_.caption);
    }
    double captionHeight(bool continued) const {
        QTextDocument document;
        PageWriter::layOut(document, captionText(continued), kBodyPixels, false, page_.width());
        return document.size().height() + 4;
    }
    void drawCaption(bool continued) {
        QTextDocument document;
        PageWriter::layOut(document, QString(), kBodyPixels, false, page_.width());
        drawNumberedCaption(page_, document, captionText(continued),
                            QLatin1Char(continued ? ')' : '.'));
        page_.advance(document.size().height() + 4);
        rule(kFrameRuleWidth);
    }
    void drawHeader() {
        drawRow(table_.columnHeaders, bold_, rowHeight(table_.columnHeaders, bold_));
        rule(kRowRuleWidth * 2);
    }

    QRectF cellRect(std::size_t c, double x, double height) const {
        return QRectF(x + kTableCellPadding, page_.y() + 1.5,
                      layout_.columnWidths[c] - 2 * kTableCellPadding, height - 3);
    }
    int flags(std::size_t c) const {
        return Qt::TextWordWrap | Qt::AlignTop |
               (layout_.alignedRight[c] ? Qt::AlignRight : Qt::AlignLeft);
    }
    double rowHeight(const std::vector<std::string>& cells, const QFont& font) const {
        const QFontMetricsF metrics(font, page_.painter().device());
        double height = metrics.height();
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const QRectF room(0, 0, layout_.columnWidths[c] - 2 * kTableCellPadding, 1e6);
            height =
                std::max(height, metrics.boundingRect(room, flags(c), shown(cells[c])).height());
        }
        return height + 3;
    }
    void drawRow(const std::vector<std::string>& cells, const QFont& font, double height) {
        QPainter& painter = page_.painter();
        painter.setFont(font);
        painter.setPen(Qt::black);
        double x = 0;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            painter.drawText(cellRect(c, x, height), flags(c), shown(cells[c]));
            x += layout_.columnWidths[c];
        }
        page_.advance(height);
    }
    void rule(double width) {
        QPainter& painter = page_.painter();
        painter.setPen(QPen(Qt::black, width));
        painter.drawLine(QPointF(0, page_.y()), QPointF(page_.width(), page_.y()));
        page_.advance(width + 0.5);
    }

    PageWriter& page_;
    const ReportTable& table_;
    int number_;
    TableLayout layout_;
    QFont font_, bold_;
};

QString groupsText(const StudyReport& report) {
    QStringList groups;
    for (const GroupReport& group : report.groups)
        groups << QStringLiteral("%1 (%2 %3)")
                      .arg(shown(group.name))
                      .arg(group.hips.size())
                      .arg(group.hips.size() == 1 ? QStringLiteral("hip") : QStringLiteral("hips"));
    return groups.isEmpty() ? QStringLiteral("none: no file could be analysed")
                            : groups.join(QStringLiteral("; "));
}

void writeFirstPage(PageWriter& page, const StudyReport& report, const ReportRendering& rendering) {
    page.paragraph(QLatin1String(kStudyReportTitle), kTitlePixels, true, 2);
    page.paragraph(QStringLiteral("OSKAPLOT, %1: %2 data files, %3 analysed, %4 refused")
                       .arg(shown(rendering.today))
                       .arg(report.files.size())
                       .arg(report.hips.size())
                       .arg(report.files.size() - report.hips.size()),
                   kBodyPixels, false, 8);
    page.heading(QStringLiteral("Settings"));
    page.field(QStringLiteral("Analysis"), shown(analysisSettingsText(rendering.analysis)));
    page.field(QStringLiteral("Follow-ups"), shown(followUpsText(report.followUpMonths)));
    page.field(QStringLiteral("Grouping"), shown(groupingText(report.groupBy)));
    page.field(QStringLiteral("Flags"),
               shown(thresholdsText(report.thresholds, rendering.decimalSeparator)));
    page.field(QStringLiteral("Statistics"),
               QStringLiteral("per group and follow-up the hips with a value (n), their mean "
                              "with its 95 % confidence interval (Student t), standard deviation, "
                              "median and range; an interval needs two hips. ") +
                   shown(comparisonText(report)));
    page.heading(QStringLiteral("Groups"));
    page.paragraph(groupsText(report), kBodyPixels);
    page.heading(QStringLiteral("Refused files"));
    bool anyRefused = false;
    for (const ReportFile& file : report.files) {
        if (!file.refused) continue;
        anyRefused = true;
        page.field(shown(file.fileName), shown(file.message));
    }
    page.paragraph(anyRefused ? QStringLiteral("A refused file counts in no statistic.")
                              : QStringLiteral("none"),
                   kBodyPixels);
    page.advance(6);
}

void writeFigure(PageWriter& page, const StudyReport& report, const ReportFigure& figure,
                 const ReportRendering& rendering) {
    // Two figures with their captions to a page.
    const double ratio = kFigureChartHeight / kFigureChartWidth;
    const double chartHeight = std::min(page.width() * ratio, kFigureHeight);
    const double chartWidth = chartHeight / ratio;
    QTextDocument caption;
    PageWriter::layOut(caption, shown(figure.caption), kBodyPixels - 1, false, page.width());
    page.need(chartHeight + caption.size().height() + 6);
    drawFigureChart(page.painter(),
                    QRectF((page.width() - chartWidth) / 2, page.y(), chartWidth, chartHeight),
                    report, figure, rendering);
    page.advance(chartHeight + 4);
    drawNumberedCaption(page, caption, shown(figure.caption), QLatin1Char('.'));
    page.advance(caption.size().height() + 18);
}

}  // namespace

QByteArray studyReportPdf(const StudyReport& report, const ReportRendering& rendering,
                          const StopCheck& stopped) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                         QPageLayout::Millimeter));
        writer.setTitle(QLatin1String(kStudyReportTitle));
        writer.setCreator(QStringLiteral("OSKAPLOT"));
        PageWriter page(writer, rendering, stopped);
        writeFirstPage(page, report, rendering);
        const std::vector<ReportTable> tables = reportTables(report, rendering.decimalSeparator);
        for (std::size_t t = 0; t < tables.size(); ++t) {
            // The file list belongs to the first page; the statistics begin on a page of their own.
            if (t == 1) page.newPage();
            TableWriter(page, tables[t], static_cast<int>(t + 1)).write();
            if (page.stopped()) return {};
        }
        page.newPage();
        for (const ReportFigure& figure : reportFigures(report, rendering)) {
            writeFigure(page, report, figure, rendering);
            if (page.stopped()) return {};
        }
    }
    return bytes;
}

}  // namespace oskaplot
