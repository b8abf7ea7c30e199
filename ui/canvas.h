// The drawing surface of a picture box or window in user coordinates. Windows draw only through
// it, so the same routine paints the screen and a recording canvas in the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/print_line.h"

namespace oskaplot {

struct Colour {
    uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Colour&) const = default;
};

enum class PenStyle { Solid, Dotted, DashDotDot, Dashed };

struct CanvasPoint {
    double x = 0, y = 0;
};

// A rectangle in user coordinates: left and top edge, width and height.
struct CanvasRect {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

// The size of a drawing area in pixels (a figure's device units).
struct CanvasSize {
    double width = 0, height = 0;
};

// Filled markers, told apart also without colour.
enum class MarkerShape { Circle, Square, Triangle, Diamond, Star, Pentagon };

enum class TextAlign { Start, Centre, End };

// How a placed text looks and which point of its box its position names: horizontally its left
// edge, centre or right edge; vertically its top, middle or bottom. An upright text reads from
// the bottom up; its box is the turned one.
struct TextStyle {
    double pixels = 10;  // the font's size in pixels
    bool bold = false;
    Colour colour;
    TextAlign horizontal = TextAlign::Start;
    TextAlign vertical = TextAlign::Start;
    bool upright = false;
};

// The size of a text as drawn, before any turn: its advance and its font's line height.
struct TextExtent {
    double width = 0, height = 0;
};

// The box a text of `extent` covers when placed at `at` with `style`, in units of the extent.
inline CanvasRect textBox(CanvasPoint at, TextExtent extent, const TextStyle& style) {
    const double width = style.upright ? extent.height : extent.width;
    const double height = style.upright ? extent.width : extent.height;
    const auto start = [](double position, double length, TextAlign align) {
        return align == TextAlign::Start    ? position
               : align == TextAlign::Centre ? position - length / 2
                                            : position - length;
    };
    return {start(at.x, width, style.horizontal), start(at.y, height, style.vertical), width,
            height};
}

class Canvas {
public:
    virtual ~Canvas() = default;

    // User coordinates: left and top edge, width and height; a negative height makes y grow
    // upwards. Positions map linearly onto the client area, separately in x and y.
    virtual void setScale(double left, double top, double width, double height) = 0;
    // The drawing area the scale spans, so a picture that keeps one scale across and down can
    // fit its coordinates to the area's shape.
    virtual CanvasSize areaSize() const = 0;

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

    // Figures drawn in pixel units (a scale as wide and high as the area in pixels) also place
    // texts and markers, whose sizes are in pixels.

    // One line through all points in the pen in force, in `colour`: one path, not many lines.
    virtual void polyline(const std::vector<CanvasPoint>& points, Colour colour) = 0;
    // The area inside the closed outline through `points`, filled in `fill` at `opacity` (0
    // clear to 1 opaque), without a border: a band that lets what lies under it show through.
    virtual void area(const std::vector<CanvasPoint>& points, Colour fill, double opacity) = 0;
    // A filled marker `size` pixels across, centred on `centre`, with a darker border.
    virtual void marker(CanvasPoint centre, MarkerShape shape, double size, Colour fill) = 0;
    // One line of text (UTF-8) placed by its style.
    virtual void text(CanvasPoint at, const std::string& text, const TextStyle& style) = 0;
    // The size `text` takes when drawn with `style`, in pixels, by the font the canvas draws with.
    virtual TextExtent measureText(const std::string& text, const TextStyle& style) const = 0;
};

}  // namespace oskaplot
