// A user coordinate system over a client area: left, top, width and height in user units; a
// negative height makes y grow upwards. Setting the same numbers after a resize stretches the
// system over the new area.
#pragma once

#include <QPointF>
#include <QSizeF>

namespace oskaplot {

class UserScale {
public:
    UserScale() = default;
    UserScale(double left, double top, double width, double height);

    void setScale(double left, double top, double width, double height);
    void setArea(QSizeF pixels);  // the client area the units span

    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    QSizeF area() const { return area_; }

    // False for a width or height of 0, which no area can map.
    bool isValid() const;

    QPointF toPixels(double x, double y) const;
    double toPixelsX(double x) const;
    double toPixelsY(double y) const;
    double lengthToPixelsX(double length) const;  // a horizontal extent
    double lengthToPixelsY(double length) const;  // a vertical extent (absolute)
    double fromPixelsX(double px) const;
    double fromPixelsY(double py) const;

private:
    double left_ = 0, top_ = 0, width_ = 1, height_ = 1;
    QSizeF area_{1, 1};
};

}  // namespace oskaplot
