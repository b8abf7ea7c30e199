#include "ui/figure_writer.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "core/data/outside_text.h"
#include "ui/pdf_font_names.h"

namespace oskaplot {

namespace {

constexpr double kPointsPerInch = 72;

// The SVG generator writes its title and description as given: they are escaped here, for XML
// and, as any outside text on one line, for controls (which XML cannot hold even escaped).
QString svgMetadata(const QString& text) {
    return QString::fromStdString(escapedForLine(text.toStdString())).toHtmlEscaped();
}

// The generator escapes the markup characters of drawn texts but passes controls on, which no
// XML parser accepts: they are shown as the line escapes show them. The generator's own markup
// holds no control but line ends and tabs.
QByteArray withoutXmlControls(const QByteArray& svg) {
    QByteArray out;
    out.reserve(svg.size());
    for (const char c : svg) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r')
            out += QByteArray("\\x") + QByteArray::number(b, 16).rightJustified(2, '0');
        else
            out += c;
    }
    return out;
}

// A font family as an SVG names it: the family, the common font of the same metrics where there is
// one, and the generic family, so that a viewer without the family still sets the texts in the
// widths they were measured in. Qt's own generic family is the generic one alone.
QByteArray svgFontFamilies(const QByteArray& family) {
    if (family.isEmpty() || family == "Sans Serif") return "sans-serif";
    QByteArray families = "&quot;" + family + "&quot;";
    if (family == "Liberation Sans") families += ", Arial";
    return families + ", sans-serif";
}

// The generator names the one family of each font; the markup names the fallbacks too.
QByteArray withFontFallbacks(const QByteArray& svg) {
    static const QByteArray attribute = "font-family=\"";
    QByteArray out;
    out.reserve(svg.size() + svg.size() / 8);
    qsizetype from = 0;
    for (qsizetype at = svg.indexOf(attribute); at >= 0; at = svg.indexOf(attribute, from)) {
        const qsizetype start = at + attribute.size();
        const qsizetype end = svg.indexOf('"', start);
        if (end < 0) break;
        out += svg.mid(from, start - from) + svgFontFamilies(svg.mid(start, end - start));
        from = end;
    }
    out += svg.mid(from);
    return out;
}

// Paints a figure of `whole` pixels on the device: `paint` draws in those pixels.
using PaintFigure = std::function<void(QPainter&)>;

bool paintOn(QPaintDevice& device, QSize whole, const PaintFigure& paint, QSizeF deviceSize) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // A page is whole points: the picture's pixels are stretched over it exactly.
    painter.scale(deviceSize.width() / whole.width(), deviceSize.height() / whole.height());
    paint(painter);
    return painter.end();
}

void paintPicture(QPainter& painter, const PictureLook& look, const DrawPicture& draw) {
    const QSize whole = figureSize(look);
    const int frame = look.framed ? 1 : 0;
    painter.save();
    painter.translate(frame, frame);
    VectorCanvas canvas(painter, look);
    draw(canvas);
    painter.restore();
    if (look.framed) {
        // The picture box's single-line border, as the window shows it; drawn last, it also
        // covers what a line's pen width carries over the drawing area's edge.
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(0.5, 0.5, whole.width() - 1, whole.height() - 1));
    }
}

// The surround first, on white; then the picture in its place, kept inside its area.
void paintAnnotated(QPainter& painter, const PictureLook& look, const DrawPicture& draw,
                    const FigureSurround& surround) {
    PictureLook around = look;
    around.size = surround.size;
    around.background = Qt::white;
    around.foreground = Qt::black;
    around.framed = false;
    {
        VectorCanvas canvas(painter, around);
        surround.draw(canvas);
    }
    painter.save();
    painter.translate(surround.pictureAt);
    painter.setClipRect(QRect(QPoint(0, 0), look.size));
    PictureLook inner = look;
    inner.framed = false;
    VectorCanvas canvas(painter, inner);
    draw(canvas);
    painter.restore();
}

QByteArray svgBytes(QSize whole, int dotsPerInch, const PaintFigure& paint, const QString& title,
                    const QString& description) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(whole);
    generator.setViewBox(QRect(QPoint(0, 0), whole));
    generator.setResolution(dotsPerInch);
    generator.setTitle(svgMetadata(title));
    if (!description.isEmpty()) generator.setDescription(svgMetadata(description));
    if (!paintOn(generator, whole, paint, QSizeF(whole))) return {};
    return withFontFallbacks(withoutXmlControls(buffer.data()));
}

QByteArray pdfBytes(QSize whole, int dotsPerInch, const PaintFigure& paint, const QString& title) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(dotsPerInch);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("OSKAPLOT"));
    const QSizeF points = QSizeF(whole) * kPointsPerInch / dotsPerInch;
    writer.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (!paintOn(writer, whole, paint, QSizeF(writer.width(), writer.height()))) return {};
    return withSubsetFontNames(buffer.data());
}

QByteArray bytesOf(FigureFormat format, QSize whole, int dotsPerInch, const PaintFigure& paint,
                   const QString& title, const QString& description) {
    return format == FigureFormat::Pdf ? pdfBytes(whole, dotsPerInch, paint, title)
                                       : svgBytes(whole, dotsPerInch, paint, title, description);
}

}  // namespace

QSize figureSize(const PictureLook& look) {
    const int frame = look.framed ? 2 : 0;
    return look.size + QSize(frame, frame);
}

const char* figureExtension(FigureFormat format) {
    return format == FigureFormat::Pdf ? "pdf" : "svg";
}

QByteArray figureBytes(FigureFormat format, const PictureLook& look, const DrawPicture& draw,
                       const QString& title, const QString& description) {
    if (look.size.isEmpty()) return {};
    return bytesOf(
        format, figureSize(look), look.dotsPerInch,
        [&](QPainter& painter) { paintPicture(painter, look, draw); }, title, description);
}

QByteArray annotatedFigureBytes(FigureFormat format, const PictureLook& look,
                                const DrawPicture& draw, const SurroundPicture& surround,
                                const QString& title, const QString& description) {
    if (look.size.isEmpty()) return {};
    const FigureSurround around = surround(look);
    if (around.size.isEmpty()) return {};
    return bytesOf(
        format, around.size, look.dotsPerInch,
        [&](QPainter& painter) { paintAnnotated(painter, look, draw, around); }, title,
        description);
}

}  // namespace oskaplot
