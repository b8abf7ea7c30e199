#include "ui/canvas_painting.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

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

// Cuts a line to a rectangle (Liang-Barsky); false when nothing of it lies inside.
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

QColor toQColor(Colour colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

Colour toColour(QColor colour) {
    return {static_cast<uint8_t>(colour.red()), static_cast<uint8_t>(colour.green()),
            static_cast<uint8_t>(colour.blue())};
}

QPen canvasPen(QColor colour, int width, PenStyle style) {
    QPen pen(colour, std::max(width, 1), qtStyle(style), Qt::FlatCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    return pen;
}

void prepareCanvasPainter(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
}

std::optional<QLineF> lineOnDevice(const UserScale& scale, const QRectF& area, int penWidth,
                                   double x1, double y1, double x2, double y2) {
    if (!scale.isValid()) return std::nullopt;
    QPointF from = scale.toPixels(x1, y1), to = scale.toPixels(x2, y2);
    if (!std::isfinite(from.x() + from.y() + to.x() + to.y())) return std::nullopt;
    const double margin = penWidth + 2.0;
    if (!clipLine(from, to, area.adjusted(-margin, -margin, margin, margin))) return std::nullopt;
    return QLineF(from, to);
}

std::optional<CircleOnDevice> circleOnDevice(const UserScale& scale, const QRectF& area, double x,
                                             double y, double radius) {
    if (!scale.isValid()) return std::nullopt;
    const QPointF centre = scale.toPixels(x, y);
    const double r = scale.lengthToPixelsX(radius);
    if (!std::isfinite(centre.x() + centre.y() + r)) return std::nullopt;
    const QRectF bounds(centre - QPointF(r, r), QSizeF(2 * r, 2 * r));
    if (!bounds.intersects(area.adjusted(-2, -2, 2, 2))) return std::nullopt;
    return CircleOnDevice{centre, r};
}

int paintPrintLine(QPainter& painter, QPaintDevice* device, int printTop, const PrintLine& line) {
    const QFontMetrics metrics(painter.font(), device);
    int x = 0;
    for (const PrintItem& item : line) {
        if (item.column > 0) {
            const int columnX = (item.column - 1) * metrics.averageCharWidth();
            if (x > columnX) printTop += metrics.height();  // column already passed
            x = columnX;
        }
        const QString text =
            QString::fromUtf8(item.text.data(), static_cast<qsizetype>(item.text.size()));
        painter.drawText(QPoint(x, printTop + metrics.ascent()), text);
        x += metrics.horizontalAdvance(text);
    }
    return printTop + metrics.height();
}

}  // namespace oskaplot
