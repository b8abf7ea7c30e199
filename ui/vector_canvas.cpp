/*
 * Draws canvas calls through a borrowed painter, which must outlive the canvas. Coordinates pass
 * through scale_ and the shared painting helpers to become device positions, while pen width, pen
 * style and print position are kept here between calls and applied when something is drawn. Until
 * the caller sets a scale, user units run from 0 to 1 over the area.
 */
#include "ui/vector_canvas.h"

#include <QPainter>

#include "ui/canvas_painting.h"

namespace oskaplot {

VectorCanvas::VectorCanvas(QPainter& painter, const PictureLook& look)
    : painter_(painter), look_(look) {
    scale_.setArea(QSizeF(look.size));
    prepareCanvasPainter(painter_);
    painter_.setFont(look_.font);
}

void VectorCanvas::setScale(double left, double top, double width, double height) {
    scale_.setScale(left, top, width, height);
}

CanvasSize VectorCanvas::areaSize() const {
    return {static_cast<double>(look_.size.width()), static_cast<double>(look_.size.height())};
}

// Filled in device pixels, so it covers the area whatever user scale is set; printed lines start
// again at the top.
void VectorCanvas::clear() {
    painter_.fillRect(QRectF(QPointF(0, 0), QSizeF(look_.size)), look_.background);
    printY_ = 0;
}

void VectorCanvas::line(double x1, double y1, double x2, double y2) {
    line(x1, y1, x2, y2, toColour(look_.foreground));
}

void VectorCanvas::line(double x1, double y1, double x2, double y2, Colour colour) {
    const auto onDevice =
        lineOnDevice(scale_, QRectF(QPointF(0, 0), QSizeF(look_.size)), penWidth_, x1, y1, x2, y2);
    if (!onDevice) return;
    painter_.setPen(pen(toQColor(colour)));
    painter_.drawLine(*onDevice);
}

void VectorCanvas::circle(double x, double y, double radius) {
    const auto onDevice =
        circleOnDevice(scale_, QRectF(QPointF(0, 0), QSizeF(look_.size)), x, y, radius);
    if (!onDevice) return;
    painter_.setPen(pen(look_.foreground));
    // A brush left on the painter by an earlier call would otherwise fill the circle.
    painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(onDevice->centre, onDevice->radius, onDevice->radius);
}

QPen VectorCanvas::pen(QColor colour) const {
    QPen pen = canvasPen(colour, penWidth_, penStyle_);
    // A cosmetic pen keeps its width under the painter's transformation; a plain one shrinks or
    // grows with it.
    pen.setCosmetic(look_.cosmeticPens);
    return pen;
}

void VectorCanvas::setPenWidth(int pixels) {
    penWidth_ = pixels;
}

void VectorCanvas::setPenStyle(PenStyle style) {
    penStyle_ = style;
}

void VectorCanvas::printLine(const PrintLine& line) {
    painter_.setPen(look_.foreground);
    // The returned position is where the next line starts, so successive calls run down the area.
    printY_ = paintPrintLine(painter_, painter_.device(), printY_, line);
}

void VectorCanvas::polyline(const std::vector<CanvasPoint>& points, Colour colour) {
    painter_.setPen(pen(toQColor(colour)));
    for (const QPolygonF& piece : polylineOnDevice(scale_, points)) painter_.drawPolyline(piece);
}

void VectorCanvas::area(const std::vector<CanvasPoint>& points, Colour fill, double opacity) {
    paintArea(painter_, areaOnDevice(scale_, points), toQColor(fill), opacity);
}

void VectorCanvas::marker(CanvasPoint centre, MarkerShape shape, double size, Colour fill) {
    // toPixels gives 0, 0 for an invalid scale, which would put the marker in the top left corner.
    if (!scale_.isValid()) return;
    paintMarker(painter_, scale_.toPixels(centre.x, centre.y), shape, size, toQColor(fill),
                look_.cosmeticPens);
}

void VectorCanvas::text(CanvasPoint at, const std::string& text, const TextStyle& style) {
    if (!scale_.isValid()) return;
    paintCanvasText(painter_, scale_.toPixels(at.x, at.y), look_.font, text, style);
}

TextExtent VectorCanvas::measureText(const std::string& text, const TextStyle& style) const {
    return measureCanvasText(look_.font, text, style);
}

}  // namespace oskaplot
