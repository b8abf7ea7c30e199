// Pixel checks the window and drawing tests share.
#pragma once

#include <QImage>

namespace oskaplot::test {

// Whether anything was drawn: some pixel differs from the first one.
inline bool hasInk(const QImage& image) {
    if (image.isNull()) return false;
    const QRgb background = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) return true;
    return false;
}

}  // namespace oskaplot::test
