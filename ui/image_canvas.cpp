#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/picture_box.h"

namespace oskaplot {

namespace {

Qt::PenStyle qtStyle(PenStyle style) {
    switch (style) {
        case PenStyle::Dotted:
            return Qt::DotLine;
        case PenStyle::DashDotDot:
            return Qt::DashDotDotLine;
        case PenStyle::Solid:
            break;
    }
    return Qt::SolidLine;
}

// Crisp one-pixel lines as on the classic surfaces: no antialiasing.
void preparePainter(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
}

// Cuts a line to a rectangle (Liang-Barsky); false when nothing of it lies inside. Keeps
// far-off ends (a nearly flat scale) from reaching the rasteriser.
bool clipLine(QPointF& from, QPointF& to, const QRectF& area) {
    const double dx = to.x() - from.x(), dy = to.y() - from.y();
    double enter = 0, leave = 1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {from.x() - area.left(), area.right() - from.x(), from.y() - area.top(),
                        area.bottom() - from.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave) return false;
    }
    const QPointF start = from;  // ends inside stay exactly as they were
    if (enter > 0) from = start + QPointF(dx, dy) * enter;
    if (leave < 1) to = start + QPointF(dx, dy) * leave;
    return true;
}

}  // namespace

ImageCanvas::ImageCanvas() : image_(1, 1, QImage::Format_RGB32) {
    image_.fill(background_);
}

void ImageCanvas::setScale(double left, double top, double width, double height) {
    scale_.setScale(left, top, width, height);
}

void ImageCanvas::clear() {
    image_.fill(background_);
    printY_ = 0;
    changed();
}

QPen ImageCanvas::pen(QColor colour) const {
    QPen pen(colour, std::max(penWidth_, 1), qtStyle(penStyle_), Qt::FlatCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    return pen;
}

void ImageCanvas::line(double x1, double y1, double x2, double y2) {
    line(x1, y1, x2, y2,
         Colour{static_cast<uint8_t>(foreground_.red()), static_cast<uint8_t>(foreground_.green()),
                static_cast<uint8_t>(foreground_.blue())});
}

void ImageCanvas::line(double x1, double y1, double x2, double y2, Colour colour) {
    if (!scale_.isValid()) return;
    QPointF from = scale_.toPixels(x1, y1), to = scale_.toPixels(x2, y2);
    if (!std::isfinite(from.x() + from.y() + to.x() + to.y())) return;
    const double margin = penWidth_ + 2.0;
    if (!clipLine(from, to, QRectF(image_.rect()).adjusted(-margin, -margin, margin, margin)))
        return;
    QPainter painter(&image_);
    preparePainter(painter);
    painter.setPen(pen(QColor(colour.red, colour.green, colour.blue)));
    painter.drawLine(from, to);
    painter.end();
    changed();
}

void ImageCanvas::circle(double x, double y, double radius) {
    if (!scale_.isValid()) return;
    const QPointF centre = scale_.toPixels(x, y);
    const double r = scale_.lengthToPixelsX(radius);
    if (!std::isfinite(centre.x() + centre.y() + r)) return;
    const QRectF bounds(centre - QPointF(r, r), QSizeF(2 * r, 2 * r));
    if (!bounds.intersects(QRectF(image_.rect()).adjusted(-2, -2, 2, 2))) return;
    QPainter painter(&image_);
    preparePainter(painter);
    painter.setPen(pen(foreground_));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, r, r);
    painter.end();
    changed();
}

void ImageCanvas::setPenWidth(int pixels) {
    penWidth_ = pixels;
}

void ImageCanvas::setPenStyle(PenStyle style) {
    penStyle_ = style;
}

void ImageCanvas::printLine(const PrintLine& line) {
    const QFontMetrics metrics(font_, &image_);
    QPainter painter(&image_);
    preparePainter(painter);
    painter.setFont(font_);
    painter.setPen(foreground_);
    int x = 0;
    for (const PrintItem& item : line) {
        if (item.column > 0) {
            const int columnX = (item.column - 1) * metrics.averageCharWidth();
            if (x > columnX) printY_ += metrics.height();  // column already passed
            x = columnX;
        }
        const QString text =
            QString::fromUtf8(item.text.data(), static_cast<qsizetype>(item.text.size()));
        painter.drawText(QPoint(x, printY_ + metrics.ascent()), text);
        x += metrics.horizontalAdvance(text);
    }
    printY_ += metrics.height();
    painter.end();
    changed();
}

void ImageCanvas::resize(QSize pixels) {
    image_ = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    scale_.setArea(QSizeF(pixels));
    clear();
}

void ImageCanvas::setBackground(QColor colour) {
    background_ = colour;
    clear();
}

void ImageCanvas::setForeground(QColor colour) {
    foreground_ = colour;
}

void ImageCanvas::setFont(const QFont& font) {
    font_ = font;
}

void ImageCanvas::changed() const {
    if (changed_) changed_();
}

}  // namespace oskaplot
