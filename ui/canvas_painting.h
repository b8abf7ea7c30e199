// What every QPainter-backed canvas shares: how a primitive in user coordinates lands on the
// device, the pens, and the layout of printed lines. The kept screen image and the vector
// figures paint through these, so a saved figure is placed exactly as the screen shows it.
#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <optional>
#include <string>
#include <vector>

#include "ui/canvas.h"
#include "ui/user_scale.h"

class QFontMetrics;
class QPainter;
class QPaintDevice;

namespace oskaplot {

QColor toQColor(Colour colour);
Colour toColour(QColor colour);

// The canvas pen: at least 1 unit wide, flat caps, cosmetic (the width does not scale).
QPen canvasPen(QColor colour, int width, PenStyle style);

// Crisp lines as on the classic surfaces (no antialiasing), smooth text.
void prepareCanvasPainter(QPainter& painter);

// A line's ends on the device, cut to `area` widened by the pen; nothing when the scale cannot
// map it, an end is not finite or no part of it can show. Far-off ends (a nearly flat scale)
// so never reach the painter.
std::optional<QLineF> lineOnDevice(const UserScale& scale, const QRectF& area, int penWidth,
                                   double x1, double y1, double x2, double y2);

struct CircleOnDevice {
    QPointF centre;
    double radius = 0;
};
// A circle on the device (the radius in horizontal units); nothing when it cannot show.
std::optional<CircleOnDevice> circleOnDevice(const UserScale& scale, const QRectF& area, double x,
                                             double y, double radius);

// The font of a placed text: the canvas' family at the style's pixel size and weight, unhinted,
// so that its measures hold on every device.
QFont canvasTextFont(const QFont& family, const TextStyle& style);
TextExtent measureCanvasText(const QFont& family, const std::string& text, const TextStyle& style);

// A placed text at `at` (device pixels), turned when upright.
void paintCanvasText(QPainter& painter, QPointF at, const QFont& family, const std::string& text,
                     const TextStyle& style);

// A filled marker with a border a shade darker than its fill, one unit wide (on the device when
// cosmetic, else in the painter's units).
void paintMarker(QPainter& painter, QPointF centre, MarkerShape shape, double size, QColor fill,
                 bool cosmeticBorder = true);

// A polyline's points on the device; a point the scale cannot map ends the line there, and what
// follows starts a new one.
std::vector<QPolygonF> polylineOnDevice(const UserScale& scale,
                                        const std::vector<CanvasPoint>& points);

// A filled area's outline on the device; empty when the scale cannot map every point.
QPolygonF areaOnDevice(const UserScale& scale, const std::vector<CanvasPoint>& points);

// Fills `outline` in `fill` at `opacity`, without a border.
void paintArea(QPainter& painter, const QPolygonF& outline, QColor fill, double opacity);

// The line as it fits a surface `width` pixels wide: an item that gives way is shortened,
// ending in an ellipsis, so that the items after it on its row still fit.
PrintLine printLineFitted(const PrintLine& line, const QFontMetrics& metrics, int width);

// Prints one line with the painter's font at the print position `printTop` (pixels from the
// top), by the column rules of Canvas::printLine; returns the next line's top.
int paintPrintLine(QPainter& painter, QPaintDevice* device, int printTop, const PrintLine& line);

}  // namespace oskaplot
