/*
 * Draws lines, shapes, text and printed lines straight into an in-memory QImage, with shared
 * helpers turning scale coordinates into pixels. Nothing drawn is remembered as a shape: a new
 * scale, pen, font or foreground affects only later calls, while a new size or background wipes
 * the image, so its content has to be drawn again. Painting and clearing end in changed(), which
 * runs the callback if one is set.
 */
#include <QPainter>

#include "ui/canvas_painting.h"
#include "ui/picture_box.h"

namespace oskaplot {

// One pixel, not a null image, because QPainter cannot open on a null image and drawing may come
// before the first resize().
ImageCanvas::ImageCanvas() : image_(1, 1, QImage::Format_RGB32) {
    image_.fill(background_);
}

void ImageCanvas::setScale(double left, double top, double width, double height) {
    scale_.setScale(left, top, width, height);
}

CanvasSize ImageCanvas::areaSize() const {
    return {static_cast<double>(image_.width()), static_cast<double>(image_.height())};
}

void ImageCanvas::clear() {
    image_.fill(background_);
    // Printing starts again at the top; scale, pen and font stay as they are.
    printY_ = 0;
    changed();
}

void ImageCanvas::line(double x1, double y1, double x2, double y2) {
    line(x1, y1, x2, y2, toColour(foreground_));
}

void ImageCanvas::line(double x1, double y1, double x2, double y2, Colour colour) {
    const auto onImage = lineOnDevice(scale_, QRectF(image_.rect()), penWidth_, x1, y1, x2, y2);
    if (!onImage) return;
    QPainter painter(&image_);
    prepareCanvasPainter(painter);
    painter.setPen(canvasPen(toQColor(colour), penWidth_, penStyle_));
    painter.drawLine(*onImage);
    // The painter is closed before the callback runs, so the callback finds the finished image and
    // can open a painter of its own; an image takes only one at a time.
    painter.end();
    changed();
}

void ImageCanvas::circle(double x, double y, double radius) {
    const auto onImage = circleOnDevice(scale_, QRectF(image_.rect()), x, y, radius);
    if (!onImage) return;
    QPainter painter(&image_);
    prepareCanvasPainter(painter);
    painter.setPen(canvasPen(foreground_, penWidth_, penStyle_));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(onImage->centre, onImage->radius, onImage->radius);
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
    QPainter painter(&image_);
    prepareCanvasPainter(painter);
    painter.setFont(font_);
    painter.setPen(foreground_);
    // The returned position is where the next call carries on.
    printY_ = paintPrintLine(painter, &image_, printY_, line);
    painter.end();
    changed();
}

void ImageCanvas::polyline(const std::vector<CanvasPoint>& points, Colour colour) {
    QPainter painter(&image_);
    prepareCanvasPainter(painter);
    painter.setPen(canvasPen(toQColor(colour), penWidth_, penStyle_));
    // Pieces are drawn one by one, so no stroke joins the end of one to the start of the next.
    for (const QPolygonF& piece : polylineOnDevice(scale_, points)) painter.drawPolyline(piece);
    painter.end();
    changed();
}

void ImageCanvas::area(const std::vector<CanvasPoint>& points, Colour fill, double opacity) {
    const QPolygonF outline = areaOnDevice(scale_, points);
    if (outline.isEmpty()) return;
    QPainter painter(&image_);
    prepareCanvasPainter(painter);
    paintArea(painter, outline, toQColor(fill), opacity);
    painter.end();
    changed();
}

void ImageCanvas::marker(CanvasPoint centre, MarkerShape shape, double size, Colour fill) {
    if (!scale_.isValid()) return;
    QPainter painter(&image_);
    prepareCanvasPainter(painter);
    paintMarker(painter, scale_.toPixels(centre.x, centre.y), shape, size, toQColor(fill));
    painter.end();
    changed();
}

void ImageCanvas::text(CanvasPoint at, const std::string& text, const TextStyle& style) {
    if (!scale_.isValid()) return;
    QPainter painter(&image_);
    prepareCanvasPainter(painter);
    paintCanvasText(painter, scale_.toPixels(at.x, at.y), font_, text, style);
    painter.end();
    changed();
}

TextExtent ImageCanvas::measureText(const std::string& text, const TextStyle& style) const {
    return measureCanvasText(font_, text, style);
}

void ImageCanvas::resize(QSize pixels) {
    // A request for 0 by 300 gives a 1 by 300 image, while the scale is given 0 by 300 as asked.
    // The new pixels are uninitialised until clear() fills them.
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
