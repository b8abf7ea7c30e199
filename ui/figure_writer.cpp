#include "ui/figure_writer.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "core/data/outside_text.h"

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

bool drawOn(QPaintDevice& device, const PictureLook& look, const DrawPicture& draw,
            QSizeF deviceSize) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const QSize whole = figureSize(look);
    // A page is whole points: the picture's pixels are stretched over it exactly.
    painter.scale(deviceSize.width() / whole.width(), deviceSize.height() / whole.height());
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
    return painter.end();
}

QByteArray svgBytes(const PictureLook& look, const DrawPicture& draw, const QString& title,
                    const QString& description) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(figureSize(look));
    generator.setViewBox(QRect(QPoint(0, 0), figureSize(look)));
    generator.setResolution(look.dotsPerInch);
    generator.setTitle(svgMetadata(title));
    if (!description.isEmpty()) generator.setDescription(svgMetadata(description));
    if (!drawOn(generator, look, draw, QSizeF(figureSize(look)))) return {};
    return withoutXmlControls(buffer.data());
}

QByteArray pdfBytes(const PictureLook& look, const DrawPicture& draw, const QString& title) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(look.dotsPerInch);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("OSKAPLOT"));
    const QSizeF points = QSizeF(figureSize(look)) * kPointsPerInch / look.dotsPerInch;
    writer.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (!drawOn(writer, look, draw, QSizeF(writer.width(), writer.height()))) return {};
    return buffer.data();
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
    return format == FigureFormat::Pdf ? pdfBytes(look, draw, title)
                                       : svgBytes(look, draw, title, description);
}

}  // namespace oskaplot
