// Pixel checks the window and drawing tests share.
#pragma once

#include <QColor>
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

// Whether a button's face, as it is drawn, is this one colour from top to bottom: its rows and
// its left column three pixels inside the edge, where no caption reaches, hold nothing else.
inline bool flatFace(const QImage& button, QColor face) {
    if (button.width() < 8 || button.height() < 8) return false;
    const QRgb expected = face.rgb();
    for (int y = 3; y <= button.height() - 4; ++y)
        if (button.pixel(3, y) != expected) return false;
    for (int x = 3; x <= button.width() - 4; ++x)
        if (button.pixel(x, 3) != expected || button.pixel(x, button.height() - 4) != expected)
            return false;
    return true;
}

}  // namespace oskaplot::test
