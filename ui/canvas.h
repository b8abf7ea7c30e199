// The drawing surface of a picture box or window in user coordinates. Windows draw only through
// it, so the same routine paints the screen and a recording canvas in the tests.
#pragma once

#include <cstdint>

#include "core/data/print_line.h"

namespace oskaplot {

struct Colour {
    uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Colour&) const = default;
};

enum class PenStyle { Solid, Dotted, DashDotDot };

class Canvas {
public:
    virtual ~Canvas() = default;

    // User coordinates: left and top edge, width and height; a negative height makes y grow
    // upwards. Positions map linearly onto the client area, separately in x and y.
    virtual void setScale(double left, double top, double width, double height) = 0;

    // Erases drawing and text and puts the print position back at the top left.
    virtual void clear() = 0;

    // A straight line in the drawing colour, or in an explicit colour.
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    virtual void line(double x1, double y1, double x2, double y2, Colour colour) = 0;

    // An unfilled circle; the radius is measured in horizontal user units.
    virtual void circle(double x, double y, double radius) = 0;

    virtual void setPenWidth(int pixels) = 0;
    virtual void setPenStyle(PenStyle style) = 0;

    // Prints one line at the print position: an item with a column starts at (column - 1)
    // average character widths, continuing on the next line when that column is already passed;
    // afterwards the print position moves to the start of the next line.
    virtual void printLine(const PrintLine& line) = 0;
};

}  // namespace oskaplot
