/*
 * Maps drawing from user coordinates to device pixels and paints it with a QPainter. The functions
 * that map through a UserScale give an empty result for an invalid scale, and callers must check
 * for that before painting. Markers, areas and placed texts restore the painter's state
 * afterwards, while printed lines use the font and pen already set on it. Measuring and painting a
 * placed text build the same font, so the measured box is the one drawn.
 */
#include "ui/canvas_painting.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace oskaplot {

namespace {

Qt::PenStyle qtStyle(PenStyle style) {
    switch (style) {
        case PenStyle::Dotted:
            return Qt::DotLine;
        case PenStyle::DashDotDot:
            return Qt::DashDotDotLine;
        case PenStyle::Dashed:
            return Qt::DashLine;
        case PenStyle::Solid:
            break;
    }
    return Qt::SolidLine;
}

// Cuts a line to a rectangle (Liang-Barsky); false when nothing of it lies inside.
bool clipLine(QPointF& from, QPointF& to, const QRectF& area) {
    const double dx = to.x() - from.x(), dy = to.y() - from.y();
    double enter = 0, leave = 1;
    // A point at fraction t of the line is inside an edge when p[i] * t <= q[i], for left, right,
    // top and bottom in turn. From x = -10 to 30 across an area from 0 to 20, the left edge gives
    // enter = -10 / -40 = 0.25 and the right edge leave = 30 / 40 = 0.75.
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {from.x() - area.left(), area.right() - from.x(), from.y() - area.top(),
                        area.bottom() - from.y()};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge there is no crossing to compute, and dividing would be by zero;
        // the sign of q alone decides.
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

QString qText(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// `corners` points on a circle of `radius`, the first straight up, every other one at `inner`
// times the radius when `inner` is below 1 (a star).
QPolygonF regularShape(QPointF centre, double radius, int corners, double inner = 1) {
    QPolygonF polygon;
    for (int i = 0; i < corners; ++i) {
        // Device y grows downwards, so the -0.5 turns the first corner to the top. With 4 corners
        // the next one lies to the right.
        const double angle = std::numbers::pi * (2.0 * i / corners - 0.5);
        const double r = i % 2 == 1 ? radius * inner : radius;
        polygon << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    return polygon;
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
    // The width is at least 1, and a cosmetic pen keeps it in device pixels whatever transform the
    // painter has.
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
    // One NaN or infinite coordinate makes the whole sum non-finite, so a single test covers all
    // four.
    if (!std::isfinite(from.x() + from.y() + to.x() + to.y())) return std::nullopt;
    // The cut lies outside the visible area by more than the pen's width, so the cut ends don't
    // show. A pen of 3 gives a margin of 5.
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
    // The test uses the bounding box, so a circle that surrounds the whole area is still returned,
    // while a zero radius gives an empty box that intersects nothing.
    const QRectF bounds(centre - QPointF(r, r), QSizeF(2 * r, 2 * r));
    if (!bounds.intersects(area.adjusted(-2, -2, 2, 2))) return std::nullopt;
    return CircleOnDevice{centre, r};
}

QFont canvasTextFont(const QFont& family, const TextStyle& style) {
    QFont font = family;
    // Qt takes whole pixel sizes above zero: 9.5 becomes 10, and 0.3 rounds to 0 and is raised to
    // 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(style.pixels))));
    font.setBold(style.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

TextExtent measureCanvasText(const QFont& family, const std::string& text, const TextStyle& style) {
    const QFontMetricsF metrics(canvasTextFont(family, style));
    return {metrics.horizontalAdvance(qText(text)), metrics.height()};
}

void paintCanvasText(QPainter& painter, QPointF at, const QFont& family, const std::string& text,
                     const TextStyle& style) {
    if (!std::isfinite(at.x() + at.y())) return;
    const QFont font = canvasTextFont(family, style);
    const QFontMetricsF metrics(font);
    const QString shown = qText(text);
    const CanvasRect box =
        textBox({at.x(), at.y()}, {metrics.horizontalAdvance(shown), metrics.height()}, style);
    painter.save();
    painter.setFont(font);
    painter.setPen(toQColor(style.colour));
    if (style.upright) {
        // After the quarter turn the text runs upwards from the origin, with its ascent to the
        // left. For a box with left 100 and bottom 200 and an ascent of 8, the baseline starts at
        // (108, 200).
        painter.translate(box.left + metrics.ascent(), box.bottom());
        painter.rotate(-90);
        painter.drawText(QPointF(0, 0), shown);
    } else {
        painter.drawText(QPointF(box.left, box.top + metrics.ascent()), shown);
    }
    painter.restore();
}

void paintMarker(QPainter& painter, QPointF centre, MarkerShape shape, double size, QColor fill,
                 bool cosmeticBorder) {
    if (!std::isfinite(centre.x() + centre.y())) return;
    const double r = size / 2;
    painter.save();
    QPen border = canvasPen(fill.darker(140), 1, PenStyle::Solid);
    // Overrides the cosmetic setting from canvasPen: without it the border scales with the
    // painter's transform, as the marker does.
    border.setCosmetic(cosmeticBorder);
    painter.setPen(border);
    painter.setBrush(fill);
    switch (shape) {
        case MarkerShape::Circle:
            painter.drawEllipse(centre, r, r);
            break;
        case MarkerShape::Square:
            painter.drawRect(QRectF(centre - QPointF(r, r), QSizeF(size, size)));
            break;
        case MarkerShape::Triangle:
            // Cornered shapes cover less than a circle of the same radius, so their corners reach
            // further out. At size 10 the triangle's corners lie 5.75 from the centre, not 5.
            painter.drawPolygon(regularShape(centre, r * 1.15, 3));
            break;
        case MarkerShape::Diamond:
            painter.drawPolygon(regularShape(centre, r * 1.15, 4));
            break;
        case MarkerShape::Star:
            // Ten corners alternate between tips and notches, giving five tips. At size 10 the
            // tips lie 6.25 from the centre and the notches 2.8125.
            painter.drawPolygon(regularShape(centre, r * 1.25, 10, 0.45));
            break;
        case MarkerShape::Pentagon:
            painter.drawPolygon(regularShape(centre, r * 1.05, 5));
            break;
    }
    painter.restore();
}

std::vector<QPolygonF> polylineOnDevice(const UserScale& scale,
                                        const std::vector<CanvasPoint>& points) {
    // Starts with one empty piece so that back() is valid from the first point on.
    std::vector<QPolygonF> pieces(1);
    if (!scale.isValid()) return {};
    for (const CanvasPoint& point : points) {
        const QPointF onDevice = scale.toPixels(point.x, point.y);
        if (std::isfinite(onDevice.x() + onDevice.y())) {
            pieces.back() << onDevice;
        } else if (!pieces.back().isEmpty()) {
            // A point that can't be placed breaks the line instead of being bridged. The points a,
            // b, NaN, c, NaN, d, e give the pieces a-b, c and d-e, and c is then dropped as too
            // short.
            pieces.emplace_back();
        }
    }
    std::erase_if(pieces, [](const QPolygonF& piece) { return piece.size() < 2; });
    return pieces;
}

QPolygonF areaOnDevice(const UserScale& scale, const std::vector<CanvasPoint>& points) {
    QPolygonF outline;
    if (!scale.isValid() || points.size() < 3) return outline;
    for (const CanvasPoint& point : points) {
        const QPointF onDevice = scale.toPixels(point.x, point.y);
        // One bad point discards the whole outline, since leaving it out would fill a different
        // shape.
        if (!std::isfinite(onDevice.x() + onDevice.y())) return {};
        outline << onDevice;
    }
    return outline;
}

void paintArea(QPainter& painter, const QPolygonF& outline, QColor fill, double opacity) {
    if (outline.isEmpty()) return;
    painter.save();
    // Replaces any alpha the fill colour already had.
    fill.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPolygon(outline);
    painter.restore();
}

namespace {

// The advance of the items from `first` up to the next one placed at a column.
int restOfRowAdvance(const PrintLine& line, std::size_t first, const QFontMetrics& metrics) {
    int advance = 0;
    for (std::size_t i = first; i < line.size() && line[i].column == 0; ++i)
        advance += metrics.horizontalAdvance(qText(line[i].text));
    return advance;
}

}  // namespace

PrintLine printLineFitted(const PrintLine& line, const QFontMetrics& metrics, int width) {
    PrintLine fitted = line;
    int x = 0;
    for (std::size_t i = 0; i < fitted.size(); ++i) {
        PrintItem& item = fitted[i];
        if (item.column > 0) x = (item.column - 1) * metrics.averageCharWidth();
        const TextSpan span = item.givesWay;
        // The span counts bytes of the UTF-8 text. One that reaches past the end is ignored, and
        // the item is kept whole.
        const bool mayGiveWay = span.length > 0 && span.start + span.length <= item.text.size();
        // The items that follow in the row count at full length, so the earlier of two shortenable
        // items gives way first. With width 300, x at 40 and 60 still to come, 200 is left.
        const int room = mayGiveWay ? width - x - restOfRowAdvance(fitted, i + 1, metrics) : width;
        if (mayGiveWay && metrics.horizontalAdvance(qText(item.text)) > room) {
            const QString lead = qText(item.text.substr(0, span.start));
            const QString name = qText(item.text.substr(span.start, span.length));
            const QString tail = qText(item.text.substr(span.start + span.length));
            // Only the name shrinks: if lead and tail take 50 of a room of 200, it gets 150. When
            // they alone are too wide the name's room is 0, and the row can still run over the
            // edge.
            const int nameRoom = std::max(0, room - metrics.horizontalAdvance(lead + tail));
            item.text =
                (lead + metrics.elidedText(name, Qt::ElideRight, nameRoom) + tail).toStdString();
        }
        x += metrics.horizontalAdvance(qText(item.text));
    }
    return fitted;
}

int paintPrintLine(QPainter& painter, QPaintDevice* device, int printTop, const PrintLine& line) {
    const QFontMetrics metrics(painter.font(), device);
    const int width = static_cast<int>(device->width() / device->devicePixelRatioF());
    int x = 0;
    for (const PrintItem& item : printLineFitted(line, metrics, width)) {
        if (item.column > 0) {
            const int columnX = (item.column - 1) * metrics.averageCharWidth();
            // With an average width of 7, column 11 starts at 70: a text ending at 85 pushes the
            // item to the next line, one ending at exactly 70 does not.
            if (x > columnX) printTop += metrics.height();  // column already passed
            x = columnX;
        }
        const QString text = qText(item.text);
        painter.drawText(QPoint(x, printTop + metrics.ascent()), text);
        x += metrics.horizontalAdvance(text);
    }
    // This is the top for the next call. It includes the extra rows begun above, and an empty line
    // still moves down by one row.
    return printTop + metrics.height();
}

}  // namespace oskaplot
