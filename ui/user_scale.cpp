/*
 * Maps user coordinates to pixels and back linearly, multiplying the offset from left or top by
 * the area and dividing by the user extent. Scale and area are set independently, and a conversion
 * uses whatever is current.
 */
#include "ui/user_scale.h"

#include <cmath>

namespace oskaplot {

UserScale::UserScale(double left, double top, double width, double height) {
    setScale(left, top, width, height);
}

void UserScale::setScale(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

void UserScale::setArea(QSizeF pixels) {
    area_ = pixels;
}

bool UserScale::isValid() const {
    return width_ != 0 && height_ != 0 && std::isfinite(width_) && std::isfinite(height_);
}

// An invalid scale maps everything to 0 rather than dividing by zero; callers skip drawing.
QPointF UserScale::toPixels(double x, double y) const {
    return {toPixelsX(x), toPixelsY(y)};
}

double UserScale::toPixelsX(double x) const {
    return isValid() ? (x - left_) * area_.width() / width_ : 0;
}

// With top 10, height -10 and an area 200 high, y = 10 gives 0 and y = 0 gives (0 - 10) * 200 /
// -10 = 200.
double UserScale::toPixelsY(double y) const {
    return isValid() ? (y - top_) * area_.height() / height_ : 0;
}

double UserScale::lengthToPixelsX(double length) const {
    return isValid() ? std::abs(length * area_.width() / width_) : 0;
}

double UserScale::lengthToPixelsY(double length) const {
    return isValid() ? std::abs(length * area_.height() / height_) : 0;
}

// The divisor here is the area, so the area is what gets checked; an empty one gives the left
// edge.
double UserScale::fromPixelsX(double px) const {
    return area_.width() > 0 ? left_ + px * width_ / area_.width() : left_;
}

double UserScale::fromPixelsY(double py) const {
    return area_.height() > 0 ? top_ + py * height_ / area_.height() : top_;
}

}  // namespace oskaplot
