#include "ui/figure_writer.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace oskaplot {

namespace {

constexpr double kPointsPerInch = 72;

bool drawOn(QPaintDevice& device, const PictureLook& look, const DrawPicture& draw,
            QSizeF deviceSize) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // A page is whole points: the picture's pixels are stretched over it exactly.
    painter.scale(deviceSize.width() / look.size.width(), deviceSize.height() / look.size.height());
    VectorCanvas canvas(painter, look);
    draw(canvas);
    return painter.end();
}

QByteArray svgBytes(const PictureLook& look, const DrawPicture& draw, const QString& title) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(look.size);
    generator.setViewBox(QRect(QPoint(0, 0), look.size));
    generator.setResolution(look.dotsPerInch);
    generator.setTitle(title);
    if (!drawOn(generator, look, draw, QSizeF(look.size))) return {};
    return buffer.data();
}

QByteArray pdfBytes(const PictureLook& look, const DrawPicture& draw, const QString& title) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(look.dotsPerInch);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("OSKAPLOT"));
    const QSizeF points = QSizeF(look.size) * kPointsPerInch / look.dotsPerInch;
    writer.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (!drawOn(writer, look, draw, QSizeF(writer.width(), writer.height()))) return {};
    return buffer.data();
}

}  // namespace

const char* figureExtension(FigureFormat format) {
    return format == FigureFormat::Pdf ? "pdf" : "svg";
}

QByteArray figureBytes(FigureFormat format, const PictureLook& look, const DrawPicture& draw,
                       const QString& title) {
    if (look.size.isEmpty()) return {};
    return format == FigureFormat::Pdf ? pdfBytes(look, draw, title) : svgBytes(look, draw, title);
}

}  // namespace oskaplot
