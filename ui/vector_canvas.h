// A Canvas that paints straight onto any paint device through one painter: an SVG generator, a
// PDF writer or an image. Every primitive becomes one painter call (a line stays a line, a text
// stays a text), placed by the same mapping as the picture box's kept image.
#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>

#include "ui/canvas.h"
#include "ui/user_scale.h"

class QPainter;

namespace oskaplot {

// How a picture looks apart from what is drawn on it: the size of its drawing area in pixels,
// its colours, the font of its printed text, the resolution its font sizes are taken at, and
// whether a single black line frames it.
struct PictureLook {
    QSize size{1, 1};
    QColor background = Qt::white;
    QColor foreground = Qt::black;
    QFont font;
    int dotsPerInch = 96;
    bool framed = false;
    // Pens one device unit wide whatever the painter's scale, as the windows draw; false lets
    // them scale with a figure drawn smaller onto a page.
    bool cosmeticPens = true;
};

class VectorCanvas : public Canvas {
public:
    // `painter` is active on a device whose units are the look's pixels; it stays the caller's.
    VectorCanvas(QPainter& painter, const PictureLook& look);

    void setScale(double left, double top, double width, double height) override;
    CanvasSize areaSize() const override;
    // Covers the whole area with the background colour.
    void clear() override;
    void line(double x1, double y1, double x2, double y2) override;
    void line(double x1, double y1, double x2, double y2, Colour colour) override;
    void circle(double x, double y, double radius) override;
    void setPenWidth(int pixels) override;
    void setPenStyle(PenStyle style) override;
    void printLine(const PrintLine& line) override;
    void polyline(const std::vector<CanvasPoint>& points, Colour colour) override;
    void area(const std::vector<CanvasPoint>& points, Colour fill, double opacity) override;
    void marker(CanvasPoint centre, MarkerShape shape, double size, Colour fill) override;
    void text(CanvasPoint at, const std::string& text, const TextStyle& style) override;
    TextExtent measureText(const std::string& text, const TextStyle& style) const override;

private:
    QPen pen(QColor colour) const;

    QPainter& painter_;
    PictureLook look_;
    UserScale scale_;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    int printY_ = 0;  // top of the current print line, pixels
};

}  // namespace oskaplot
