/*
 * Writes the study report as an A4 PDF in memory. studyReportPdf gets the tables and figures,
 * groups them into section plans, writes the opening summary and contents from these, then draws
 * section after section. One PageWriter holds the position that paragraphs, tables and figures
 * share: a part asks for room, draws at y() and advances. Steps carries progress out and the
 * caller's wish to stop in; long loops look at stopped() and return early, and the unfinished
 * bytes are dropped. A table's number is its index plus one, in contents, cross-references and
 * captions alike.
 */
#include "report/report_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "core/data/load.h"
#include "core/data/outside_text.h"
#include "core/report/data_quality_tables.h"
#include "core/report/report_tables.h"
#include "report/report_figure_drawing.h"
#include "report/report_figures.h"
#include "report/report_table_layout.h"
#include "ui/pdf_font_names.h"

namespace oskaplot {

namespace {

// At 72 dots per inch one device unit is one point, and the fonts' pixels are points.
constexpr int kResolution = 72;
// 18 mm are about 51 points, which leaves about 493 by 740 points of an A4 page to draw on.
constexpr double kMarginMm = 18;
constexpr double kBodyPixels = 10, kHeadingPixels = 13, kTitlePixels = 20, kFooterPixels = 8;
constexpr double kFooterHeight = 16;
// Two such charts take 560 of the about 724 points above the footer, leaving about 164 for their
// captions and gaps.
constexpr double kFigureHeight = 280;
const std::vector<double> kTableFontSizes = {8, 7, 6};  // whole pixels, as fonts take them
constexpr double kRowRuleWidth = 0.3, kFrameRuleWidth = 0.8;

QString shown(const std::string& text) {
    return QString::fromStdString(text);
}

// Outside text (a file or group name) inside a sentence keeps its own writing direction.
QString isolatedText(const std::string& text) {
    return shown(isolated(text));
}

// "head X ..." as a caption begins: "Head X ...".
QString sentence(const std::string& text) {
    QString caption = shown(text);
    // The check keeps caption[0] away from an empty string, which has no first character.
    if (!caption.isEmpty()) caption[0] = caption[0].toUpper();
    return caption;
}

// The parts of the document done of all, told to the caller, who may stop the drawing.
class Steps {
public:
    // The step is kept by reference and must outlive this object.
    Steps(const ReportStep& step, std::size_t all) : step_(step), all_(all) {}
    // Asks again whether to go on; once told to stop, stays stopped.
    bool carryOn() {
        // An empty step is not asked, so the drawing then runs to its end. A refusal is kept: the
        // caller is not called again after it.
        if (!stopped_ && step_) stopped_ = !step_(done_, all_);
        return !stopped_;
    }
    bool partDone() {
        // Counted before asking, so that the caller hears of the part just finished: after the
        // last of 12 it is told 12 of 12.
        ++done_;
        return carryOn();
    }
    bool stopped() const { return stopped_; }

private:
    const ReportStep& step_;
    std::size_t all_, done_ = 0;
    bool stopped_ = false;
};

// Lays out the pages from top to bottom and begins a new one where the next part does not fit.
class PageWriter {
public:
    // The writer's resolution and page layout must be set before this, as the painter starts on it
    // here and the room is read once. The painter's origin is the corner inside the margins, so
    // the paint rectangle's size is enough. On A4, about 740 points of height less 16 for the
    // footer put bottom_ at about 724.
    PageWriter(QPdfWriter& writer, const ReportRendering& rendering, Steps& steps)
        : writer_(writer), painter_(&writer), rendering_(rendering), steps_(steps) {
        const QRect paint = writer.pageLayout().paintRectPixels(kResolution);
        width_ = paint.width();
        bottom_ = paint.height() - kFooterHeight;
        drawFooter();
    }
    // Ending the painter completes the PDF, so the writer must still exist here.
    ~PageWriter() { painter_.end(); }

    double width() const { return width_; }
    QPainter& painter() { return painter_; }

    // Room for `height` more on this page, else a new page.
    void need(double height) {
        // At the top of a page another one would give no more room, so a part taller than a page
        // is drawn where it is instead of leaving an empty page before it.
        if (y_ > 0 && y_ + height > bottom_) newPage();
    }
    void newPage() {
        // Asks the caller at each page break, with the count of parts unchanged, so that a long
        // table can be stopped midway. The page is begun even after a refusal; code that loops
        // over pages checks stopped() itself.
        steps_.carryOn();
        writer_.newPage();
        ++page_;
        y_ = 0;
        drawFooter();
    }
    double y() const { return y_; }
    bool stopped() const { return steps_.stopped(); }
    // Moves on without checking for room. A negative height moves back up, as writeTable does to
    // draw a note closer to its table.
    void advance(double height) { y_ += height; }
    double spaceLeft() const { return bottom_ - y_; }

    // Wrapped text the page wide; kept on one page where it fits one.
    void paragraph(const QString& text, double pixels, bool bold = false, double after = 4) {
        QTextDocument document;
        layOut(document, text, pixels, bold, width_);
        flow(document, after);
    }

    // "Label: text" with the label bold, the text wrapped beside it.
    void field(const QString& label, const QString& text) {
        QTextDocument document;
        // Sets font, wrapping and width with no text yet; setHtml then fills in the content and
        // keeps them. Both strings are escaped, since a file name or message may hold < or &, and
        // both go into one arg call, so that a %2 inside the label is not taken for a placeholder.
        layOut(document, QString(), kBodyPixels, false, width_);
        document.setHtml(
            QStringLiteral("<b>%1:</b> %2").arg(label.toHtmlEscaped(), text.toHtmlEscaped()));
        flow(document, 2);
    }

    void heading(const QString& text) {
        // 13 * 4 = 52 points hold the 6 above, the heading's line, the 4 after it and a line or
        // two of the text it belongs to.
        need(kHeadingPixels * 4);  // never alone at the foot of a page
        y_ += 6;
        paragraph(text, kHeadingPixels, true, 4);
    }

    static void layOut(QTextDocument& document, const QString& text, double pixels, bool bold,
                       double width) {
        document.setDefaultFont(reportFont(pixels, bold));
        document.setDocumentMargin(0);
        // A word wider than the page (a long name) breaks between characters.
        QTextOption option = document.defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document.setDefaultTextOption(option);
        document.setPlainText(text);
        document.setTextWidth(width);
    }

private:
    // A laid-out document at the page's position: whole on one page where it fits one, else
    // from here over as many pages as it needs, broken between its lines.
    void flow(QTextDocument& document, double after) {
        // Compared with a whole page, not with the space left: a text that fits a page moves to
        // the next one undivided. With bottom_ at 724, a text 100 high met at y_ 700 is thus not
        // split.
        const double height = document.size().height();
        if (height <= bottom_) {
            need(height);
            painter_.save();
            painter_.translate(0, y_);
            document.drawContents(&painter_);
            painter_.restore();
            y_ += height + after;
            return;
        }
        const std::vector<double> bottoms = lineBottoms(document);
        // `start` is where the slice begins in the document, `next` the first line still to draw.
        // A hundred lines of 12 points met at y_ 600 with bottom_ at 724 go out as 10 lines in the
        // 124 points left, then 60 and 30 on two more pages.
        double start = 0;
        for (std::size_t next = 0; next < bottoms.size();) {
            std::size_t last = next;
            while (last < bottoms.size() && bottoms[last] - start <= spaceLeft()) ++last;
            // Not one line fits below what is already on the page: turn it and measure again. At
            // y_ 0 this branch is passed over and one line is taken regardless, which keeps the
            // loop from turning pages without end.
            if (last == next && y_ > 0) {
                newPage();
                if (stopped()) return;
                continue;
            }
            last = std::max(last, next + 1);  // a line taller than a page: on a page of its own
            drawSlice(document, start, bottoms[last - 1]);
            y_ += bottoms[last - 1] - start;
            start = bottoms[last - 1];
            next = last;
            if (next < bottoms.size()) {
                newPage();
                if (stopped()) return;
            }
        }
        y_ += after;
    }
    // Where every line of the document ends (the next one's top, the last one's the document's
    // end), from its top.
    static std::vector<double> lineBottoms(QTextDocument& document) {
        // A line ends where the next begins, so the space between paragraphs goes with the line
        // above it and the slices join without a gap. Tops at 0, 12 and 30 in a document 42 high
        // give the bottoms 12, 30 and 42.
        std::vector<double> tops;
        QAbstractTextDocumentLayout* layout = document.documentLayout();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const double top = layout->blockBoundingRect(block).top();
            const QTextLayout* lines = block.layout();
            for (int l = 0; l < lines->lineCount(); ++l) tops.push_back(top + lines->lineAt(l).y());
        }
        // Skipping the first top needs the check, as begin() + 1 is out of range in an empty
        // vector; without lines the document's end is the one bottom.
        std::vector<double> bottoms(tops.begin() + (tops.empty() ? 0 : 1), tops.end());
        bottoms.push_back(document.size().height());
        return bottoms;
    }
    // The lines of the document from `from` to `to` (its coordinates) at the page's position,
    // each drawn by itself, so that no line beside the slice is in the page, not even clipped.
    void drawSlice(QTextDocument& document, double from, double to) {
        QAbstractTextDocumentLayout* layout = document.documentLayout();
        painter_.save();
        // Shifts the document so that its height `from` lands at y_.
        painter_.translate(0, y_ - from);
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QPointF position = layout->blockBoundingRect(block).topLeft();
            const QTextLayout* lines = block.layout();
            for (int l = 0; l < lines->lineCount(); ++l) {
                const QTextLine line = lines->lineAt(l);
                const double top = position.y() + line.y();
                // A line belongs to the slice that holds its top: one starting at `from` is in,
                // one starting at `to` waits for the next slice. The 0.01 keeps rounding from
                // dropping a line at the border or drawing it twice.
                if (top >= from - 0.01 && top < to - 0.01) line.draw(&painter_, position);
            }
        }
        painter_.restore();
    }

    // Drawn as a page begins, in the 16 points below bottom_ that spaceLeft() leaves out. The
    // painter's state is restored, so that the grey pen and the small font do not reach the page's
    // content.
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
    Steps& steps_;
    // y_ is the top of the free space, measured like bottom_ from the upper margin. page_ starts
    // at 1 because the first page is there without a call of newPage.
    double width_ = 0, bottom_ = 0, y_ = 0;
    int page_ = 1;
};

// Draws a caption at the page's position, its number ("Table 2." up to `numberEnd`) in bold;
// `document` has the caption's font and width.
void drawNumberedCaption(PageWriter& page, QTextDocument& document, const QString& text,
                         QChar numberEnd) {
    // "Table 2. Ages" cut at the full stop splits into "Table 2." and " Ages". Where `numberEnd`
    // does not occur, indexOf gives -1 and labelEnd is 0, so nothing is bold. The page's position
    // stays as it was; the caller advances by the document's height.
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

// One table (or one part of its columns) across as many pages as its rows need; numbers on one
// line, texts wrapped within their column.
class TableWriter {
public:
    // The index counts from 1, and the defaults stand for a table in one piece.
    struct Part {
        int index = 1, count = 1;
    };
    static constexpr bool kHeader = true, kBody = false;
    TableWriter(PageWriter& page, const ReportTable& table, int number, Part part)
        : page_(page), table_(table), number_(number), part_(part) {
        QPaintDevice* device = page.painter().device();
        // Measured on the device the rows are drawn on, so that the widths hold there. The font
        // size the layout settles on then serves both for measuring the cells and for drawing
        // them.
        layout_ = layOutTable(table, page.width(), kTableFontSizes, textWidthOn(device));
        font_ = reportFont(layout_.fontPixels);
        bold_ = reportFont(layout_.fontPixels, true);
    }

    // Static, because writeTable needs the same measure to split a table before a TableWriter
    // exists. The device is captured as a pointer and must outlive the returned function.
    static TextWidth textWidthOn(QPaintDevice* device) {
        return [device](const QString& text, double pixels, bool bold) {
            return QFontMetricsF(reportFont(pixels, bold), device).horizontalAdvance(text);
        };
    }

    void write() {
        // The caption, the header and a first row stay together.
        const double start = captionHeight(false) + rowHeight(table_.columnHeaders, kHeader) +
                             (table_.rows.empty() ? 0 : rowHeight(table_.rows.front(), kBody));
        // The 8 covers the rules under the caption and the header, (0.8 + 0.5) + (0.6 + 0.5) = 2.4
        // points, with some to spare.
        page_.need(start + 8);
        drawCaption(false);
        drawHeader();
        std::string previousGroup;
        for (std::size_t r = 0; r < table_.rows.size(); ++r) {
            const auto& row = table_.rows[r];
            const double height = rowHeight(row, kBody);
            // A row is not split: it moves whole to the next page, after a line that closes the
            // frame on this one, and stands there under a repeated caption and header. stopped()
            // is looked at again after newPage, since that is where the caller may refuse.
            if (height > page_.spaceLeft()) {
                if (page_.stopped()) return;  // a long table is many pages
                rule(kFrameRuleWidth);
                page_.newPage();
                if (page_.stopped()) return;
                drawCaption(true);
                drawHeader();
            } else if (r > 0 && !row.empty() && row.front() != previousGroup) {
                // Left out for the first row on a page, which already has the header's rule above
                // it.
                rule(kRowRuleWidth);  // a thin line where the first column (the group) changes
            }
            drawRow(row, kBody, height);
            previousGroup = row.empty() ? std::string() : row.front();
        }
        rule(kFrameRuleWidth);
        page_.advance(14);
    }

private:
    // The first piece has the full caption, later ones a short label: "Table 3 (part 2 of 3)"
    // where the second part begins, "Table 3 (part 2 of 3, continued)" on its next page, "Table 3
    // (continued)" for a table in one part.
    QString captionText(bool continued) const {
        QString label = QStringLiteral("Table %1").arg(number_);
        QStringList notes;
        if (part_.count > 1 && (continued || part_.index > 1))
            notes << QStringLiteral("part %1 of %2").arg(part_.index).arg(part_.count);
        if (continued) notes << QStringLiteral("continued");
        if (!notes.isEmpty()) return label + QStringLiteral(" (%1)").arg(notes.join(u", "));
        QString text = label + QStringLiteral(". ") + sentence(table_.caption);
        if (part_.count > 1)
            text += QStringLiteral(
                        " (too wide for the page: in %1 parts, each beginning with "
                        "the group)")
                        .arg(part_.count);
        return text;
    }
    QChar captionNumberEnd(bool continued) const {
        // Must follow captionText: a label with notes is bold up to its closing bracket, a full
        // caption up to the full stop after the number.
        return QLatin1Char(continued || part_.index > 1 ? ')' : '.');
    }
    // Lays the caption out without drawing it, with the same gap of 4 that drawCaption adds, so
    // that write can ask for the room beforehand.
    double captionHeight(bool continued) const {
        QTextDocument document;
        PageWriter::layOut(document, captionText(continued), kBodyPixels, false, page_.width());
        return document.size().height() + 4;
    }
    void drawCaption(bool continued) {
        QTextDocument document;
        PageWriter::layOut(document, QString(), kBodyPixels, false, page_.width());
        drawNumberedCaption(page_, document, captionText(continued), captionNumberEnd(continued));
        page_.advance(document.size().height() + 4);
        rule(kFrameRuleWidth);
    }
    void drawHeader() {
        drawRow(table_.columnHeaders, kHeader, rowHeight(table_.columnHeaders, kHeader));
        rule(kRowRuleWidth * 2);
    }

    // A column's width includes the padding on both sides; cells are measured and drawn in what
    // lies between.
    double room(std::size_t c) const { return layout_.columnWidths[c] - 2 * kTableCellPadding; }
    // A number stays on its line; a text breaks within its column.
    QString cellText(std::size_t c, const std::string& cell, bool header) const {
        // A header breaks even above a column of numbers. The breaks are put in as newlines here,
        // since flags() asks for no word wrap; rowHeight and drawRow both take their text from
        // this method and so agree on the lines.
        if (layout_.alignedRight[c] && !header) return shown(cell);
        const QFontMetricsF metrics(fontOf(header), page_.painter().device());
        return cellLines(
                   shown(cell), room(c),
                   [&metrics](const QString& text) { return metrics.horizontalAdvance(text); })
            .join(QLatin1Char('\n'));
    }
    int flags(std::size_t c) const {
        return Qt::AlignTop | (layout_.alignedRight[c] ? Qt::AlignRight : Qt::AlignLeft);
    }
    const QFont& fontOf(bool header) const { return header ? bold_ : font_; }
    // A row may have no more cells than the layout has columns, as the column index is used on the
    // layout unchecked.
    double rowHeight(const std::vector<std::string>& cells, bool header) const {
        const QFontMetricsF metrics(fontOf(header), page_.painter().device());
        double height = metrics.height();
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // A box 1e6 high does not limit the text, so the tallest cell decides, and a row of
            // empty cells still keeps one line's height. The 3 added at the end are the 1.5 that
            // drawRow leaves above and below the text.
            const QRectF box(0, 0, room(c), 1e6);
            height = std::max(
                height,
                metrics.boundingRect(box, flags(c), cellText(c, cells[c], header)).height());
        }
        return height + 3;
    }
    void drawRow(const std::vector<std::string>& cells, bool header, double height) {
        QPainter& painter = page_.painter();
        painter.setFont(fontOf(header));
        painter.setPen(Qt::black);
        double x = 0;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const QRectF cell(x + kTableCellPadding, page_.y() + 1.5, room(c), height - 3);
            painter.drawText(cell, flags(c), cellText(c, cells[c], header));
            x += layout_.columnWidths[c];
        }
        page_.advance(height);
    }
    void rule(double width) {
        QPainter& painter = page_.painter();
        painter.setPen(QPen(Qt::black, width));
        painter.drawLine(QPointF(0, page_.y()), QPointF(page_.width(), page_.y()));
        // Half a point more than the line's width, so that what follows starts clear of it: the
        // frame's 0.8 takes up 1.3.
        page_.advance(width + 0.5);
    }

    PageWriter& page_;
    const ReportTable& table_;
    int number_;
    Part part_;
    TableLayout layout_;
    QFont font_, bold_;
};

// A table in parts of its columns where it is too wide for the page.
void writeTable(PageWriter& page, const ReportTable& table, int number) {
    if (!table.lead.empty()) page.paragraph(shown(table.lead), kBodyPixels, false, 6);
    // Split with the same page width, font sizes and measure that TableWriter lays out with, so
    // that both judge the fit alike. All parts keep the table's one number.
    const std::vector<ReportTable> parts = tableParts(
        table, page.width(), kTableFontSizes, TableWriter::textWidthOn(page.painter().device()));
    for (std::size_t p = 0; p < parts.size() && !page.stopped(); ++p)
        TableWriter(page, parts[p], number,
                    {static_cast<int>(p + 1), static_cast<int>(parts.size())})
            .write();
    if (!table.note.empty() && !page.stopped()) {
        // write() has left 14 below the frame, so 14 - 8 = 6 remain above the note.
        page.advance(-8);  // close under the table's frame
        page.paragraph(shown(table.note), kBodyPixels - 1, false, 14);
    }
}

QString groupsText(const StudyReport& report) {
    QStringList groups;
    // Gives "A (12 hips); B (1 hip)". The three texts go into one arg call, so that a %2 within a
    // group's name stays as it is.
    for (const GroupReport& group : report.groups)
        groups << QStringLiteral("%1 (%2 %3)")
                      .arg(isolatedText(group.name), QString::number(group.hips.size()),
                           group.hips.size() == 1 ? QStringLiteral("hip") : QStringLiteral("hips"));
    return groups.isEmpty() ? QStringLiteral("none: no file could be analysed")
                            : groups.join(QStringLiteral("; "));
}

// A section as the document draws it: its title and its tables (or figures), in order.
struct SectionPlan {
    ReportSection section = ReportSection::Results;
    QString label;                   // "Appendix A" for an appendix, else the title
    QString title;                   // "Appendix A. Comparisons at each follow-up"
    QString numbers;                 // "Tables 3 to 5", "Table 3", "Figures 1 to 8"
    std::size_t first = 0, end = 0;  // its tables [first, end), or its figures for Figures
};

// "Table 3", "Tables 3 to 5".
QString numbersText(const char* kind, int first, int last) {
    if (first == last) return QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(first);
    return QStringLiteral("%1s %2 to %3").arg(QLatin1String(kind)).arg(first).arg(last);
}

// Goes through the sections in the enum's order while `t` runs once through the tables, which must
// therefore come sorted by section in that order. A table out of its turn would hold `t` back and
// leave itself and those after it in no plan.
std::vector<SectionPlan> sectionPlans(const std::vector<ReportTable>& tables,
                                      const std::vector<ReportFigure>& figures) {
    std::vector<SectionPlan> plans;
    char appendix = 'A';
    std::size_t t = 0;
    // Counts through the enum's values, so Files has to stay its last section, or later ones would
    // not be visited.
    for (int s = 0; s <= static_cast<int>(ReportSection::Files); ++s) {
        SectionPlan plan;
        plan.section = static_cast<ReportSection>(s);
        const bool drawsFigures = plan.section == ReportSection::Figures;
        // Figures are indexed in their own list from 0 and leave `t` where it is, so that the
        // tables go on after them.
        plan.first = plan.end = drawsFigures ? 0 : t;
        if (drawsFigures)
            plan.end = figures.size();
        else
            while (t < tables.size() && tables[t].section == plan.section) plan.end = ++t;
        // An empty section gets no plan, and with it no page, no line in the contents and no
        // appendix letter, so that the letters run without gaps. This also keeps figures.front()
        // below from being called on an empty list.
        if (plan.end == plan.first) continue;
        plan.title = shown(sectionTitle(plan.section));
        plan.label = plan.title;
        if (isAppendix(plan.section)) {
            plan.label = QStringLiteral("Appendix %1").arg(QLatin1Char(appendix++));
            plan.title = plan.label + QStringLiteral(". ") + plan.title;
        }
        // Indexes count from 0 and numbers from 1: the tables [2, 5) are "Tables 3 to 5".
        // studyReportPdf numbers the tables it draws in the same way, and the two must stay in
        // step.
        plan.numbers = drawsFigures
                           ? numbersText("Figure", figures.front().number, figures.back().number)
                           : numbersText("Table", static_cast<int>(plan.first + 1),
                                         static_cast<int>(plan.end));
        plans.push_back(std::move(plan));
    }
    return plans;
}

// Where a table of `kind` is: "Appendix B, Table 21"; empty where the report has none.
QString placeOf(const std::vector<SectionPlan>& plans, const std::vector<ReportTable>& tables,
                ReportTableKind kind) {
    // Passes over the figures' plan, whose indexes count figures and would pick unrelated tables.
    // The first table of the kind is the one named.
    for (const SectionPlan& plan : plans)
        for (std::size_t t = plan.first; t < plan.end && plan.section != ReportSection::Figures;
             ++t)
            if (tables[t].kind == kind) return plan.label + QStringLiteral(", Table %1").arg(t + 1);
    return {};
}

QString countOf(int count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// The implausible dates and spans, the baselines other than the first radiograph, and where
// each is listed.
void writeQualitySummary(PageWriter& page, const StudyReport& report,
                         const std::vector<ReportTable>& tables,
                         const std::vector<SectionPlan>& plans) {
    page.heading(QStringLiteral("Data quality"));
    const DateFindings dates = dateFindings(report);
    // For this sentence the longest plausible observation, kept in days, is divided by 365 and cut
    // to whole years.
    QString text;
    if (dates.any())
        text = QStringLiteral("Implausible: %1 in %2, %3 observed over %4 years (%5). ")
                   .arg(countOf(dates.dates, "date", "dates"),
                        countOf(dates.hipsWithDates, "hip", "hips"),
                        countOf(dates.longSpans, "hip", "hips"),
                        QString::number(static_cast<int>(kLongestPlausibleObservationDays / 365)),
                        placeOf(plans, tables, ReportTableKind::ImplausibleDates));
    else
        text = QStringLiteral("No implausible date or observation span. ");
    text += shown(plausibilityText(report));
    page.field(QStringLiteral("Dates"), text);
    // `later` counts series, `hips` the hips with at least one of them: three hips with 2, 1 and 0
    // such series read "3 series of 2 hips".
    int later = 0, hips = 0;
    for (const ReportHip& hip : report.hips) {
        later += static_cast<int>(hip.summary.laterBaselines.size());
        hips += hip.summary.laterBaselines.empty() ? 0 : 1;
    }
    page.field(QStringLiteral("Baselines"),
               later == 0
                   ? QStringLiteral("every series of every hip from its first radiograph")
                   : QStringLiteral("%1 of %2 other than the first radiograph (%3)")
                         .arg(countOf(later, "series", "series"), countOf(hips, "hip", "hips"),
                              placeOf(plans, tables, ReportTableKind::LaterBaselines)));
    // Left out where no table lists the quality per hip, as the text would then refer to nothing.
    if (const QString place = placeOf(plans, tables, ReportTableKind::HipQuality); !place.isEmpty())
        page.field(QStringLiteral("Per hip"),
                   QStringLiteral("baseline, radiographs without a comparable partner, "
                                  "disconnected steps and follow-ups without a value (%1)")
                       .arg(place));
}

// What is where: each section with its tables or figures.
void writeContents(PageWriter& page, const std::vector<SectionPlan>& plans) {
    page.heading(QStringLiteral("Contents"));
    QStringList lines;
    for (const SectionPlan& plan : plans)
        lines << QStringLiteral("%1: %2").arg(plan.title, plan.numbers);
    // The newlines give each section a line of its own within one paragraph, so that the list
    // stays on one page where it fits one.
    page.paragraph(lines.join(QLatin1Char('\n')), kBodyPixels);
}

// Needs the finished plans, because its texts point ahead to tables and appendices not yet drawn.
// It may run over more than one page, as its paragraphs and fields turn pages themselves.
void writeFirstPage(PageWriter& page, const StudyReport& report, const ReportRendering& rendering,
                    const std::vector<ReportTable>& tables, const std::vector<SectionPlan>& plans) {
    page.paragraph(QLatin1String(kStudyReportTitle), kTitlePixels, true, 2);
    const auto duplicates = static_cast<std::size_t>(std::count_if(
        report.files.begin(), report.files.end(), [](const ReportFile& f) { return f.duplicate; }));
    // The refused files are what remains: 10 files with 7 hips and 1 duplicate leave 2. The
    // subtraction is unsigned, so hips and duplicates together must not exceed the files.
    QString counts =
        QStringLiteral("OSKAPLOT, %1: %2 data files, %3 analysed, %4 refused")
            .arg(shown(rendering.today), QString::number(report.files.size()),
                 QString::number(report.hips.size()),
                 QString::number(report.files.size() - report.hips.size() - duplicates));
    if (duplicates > 0)
        counts += QStringLiteral(", %1 the same file as an earlier one").arg(duplicates);
    page.paragraph(counts, kBodyPixels, false, 8);
    page.heading(QStringLiteral("Settings"));
    page.field(QStringLiteral("Analysis"), shown(analysisSettingsText(rendering.analysis)));
    page.field(QStringLiteral("Follow-ups"), shown(followUpsText(report.followUpMonths)));
    page.field(QStringLiteral("Definitions"),
               shown(definitionsText(report.windowPercent, rendering.decimalSeparator,
                                     report.followUpRule)));
    page.field(QStringLiteral("Grouping"), shown(groupingText(report.groupBy)));
    page.field(QStringLiteral("Flags"),
               shown(thresholdsText(report.thresholds, rendering.decimalSeparator)));
    page.field(QStringLiteral("Statistics"),
               QStringLiteral("per group and follow-up the hips with a value (n), their mean "
                              "with its 95 % confidence interval (Student t), standard deviation, "
                              "median and range; an interval needs two hips. ") +
                   shown(comparisonText(report)));
    page.heading(QStringLiteral("Groups"));
    QString groups = groupsText(report);
    if (const QString place = placeOf(plans, tables, ReportTableKind::Files); !place.isEmpty())
        groups += QStringLiteral(". Every file with its group: %1.").arg(place);
    page.paragraph(groups, kBodyPixels);
    page.heading(QStringLiteral("Refused files"));
    bool anyRefused = false;
    for (const ReportFile& file : report.files) {
        // Duplicates have a list of their own below and are left out here, as they are from the
        // count of refused files above.
        if (!file.refused || file.duplicate) continue;
        anyRefused = true;
        page.field(isolatedText(file.fileName), shown(file.message));
    }
    page.paragraph(anyRefused ? QStringLiteral("A refused file counts in no statistic.")
                              : QStringLiteral("none"),
                   kBodyPixels);
    if (duplicates > 0) {
        // One hip per file: a file named twice (another spelling, a link) is counted once.
        page.heading(QStringLiteral("Files given more than once"));
        for (const ReportFile& file : report.files)
            if (file.duplicate) page.field(isolatedText(file.fileName), shown(file.message));
        page.paragraph(QStringLiteral("Each counts once, under its first name."), kBodyPixels);
    }
    if (!report.hips.empty()) writeQualitySummary(page, report, tables, plans);
    writeContents(page, plans);
    page.advance(6);
}

void writeFigure(PageWriter& page, const StudyReport& report, const ReportFigure& figure,
                 const ReportRendering& rendering) {
    // Two figures with their captions to a page; one whose legend needs more room is as wide,
    // and taller.
    const double chartWidth =
        std::min(page.width(), kFigureHeight * kFigureChartWidth / kFigureChartHeight);
    // With about 493 points of page width the limit is 280 * 640 / 420, about 427. A usual chart
    // is then 280 high, and one of 525 chart pixels about 427 * 525 / 640 = 350. Keeping the
    // chart's aspect gives drawFigureChart the same scale both ways.
    const double chartHeight =
        chartWidth * figureChartHeight(report, figure, rendering) / kFigureChartWidth;
    QTextDocument caption;
    PageWriter::layOut(caption, shown(figure.caption), kBodyPixels - 1, false, page.width());
    // Chart and caption go to a new page together. The 6 includes the gap of 4 between them; the
    // 18 after the caption is not asked for, since blank space may run past the page's end.
    page.need(chartHeight + caption.size().height() + 6);
    drawFigureChart(page.painter(),
                    QRectF((page.width() - chartWidth) / 2, page.y(), chartWidth, chartHeight),
                    report, figure, rendering);
    page.advance(chartHeight + 4);
    drawNumberedCaption(page, caption, shown(figure.caption), QLatin1Char('.'));
    page.advance(caption.size().height() + 18);
}

}  // namespace

std::optional<QByteArray> studyReportPdf(const StudyReport& report,
                                         const ReportRendering& rendering, const ReportStep& step) {
    const std::vector<ReportTable> tables = reportTables(report, rendering.decimalSeparator);
    const std::vector<ReportFigure> figures = reportFigures(report, rendering);
    // One step per table or figure, however many pages or parts it takes. The opening pages count
    // as none, though a page break there asks the caller with 0 done.
    Steps steps(step, tables.size() + figures.size());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The page is declared after the writer and so destroyed before it as this block ends.
        // That completes the PDF in `bytes`, which must have happened before withSubsetFontNames
        // reads them.
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                         QPageLayout::Millimeter));
        writer.setTitle(QLatin1String(kStudyReportTitle));
        writer.setCreator(QStringLiteral("OSKAPLOT"));
        PageWriter page(writer, rendering, steps);
        const std::vector<SectionPlan> plans = sectionPlans(tables, figures);
        writeFirstPage(page, report, rendering, tables, plans);
        for (const SectionPlan& plan : plans) {
            if (steps.stopped()) break;
            // Each section begins on a page of its own.
            page.newPage();
            // newPage has just asked the caller, so the answer may differ from the check above.
            if (steps.stopped()) break;
            page.paragraph(plan.title, kHeadingPixels + 3, true, 8);
            for (std::size_t i = plan.first; i < plan.end && !steps.stopped(); ++i) {
                if (plan.section == ReportSection::Figures)
                    writeFigure(page, report, figures[i], rendering);
                else
                    writeTable(page, tables[i], static_cast<int>(i + 1));
                // Also reached when a table was cut short by a refusal; the count then no longer
                // matters, as the caller is not asked again.
                steps.partDone();
            }
        }
    }
    // A stopped document lacks its remaining parts, so the caller gets no bytes at all instead of
    // a partial report.
    if (steps.stopped()) return std::nullopt;
    return withSubsetFontNames(bytes);
}

}  // namespace oskaplot
