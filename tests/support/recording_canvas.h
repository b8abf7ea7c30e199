// A canvas that records every primitive in user coordinates, for tests of drawing routines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/canvas.h"

namespace oskaplot {

struct RecordedPrimitive {
    enum class Kind { Scale, Clear, Line, Circle, Text };
    Kind kind = Kind::Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line ends; circle centre in x1, y1, radius in x2
    std::optional<Colour> colour;           // set for lines in an explicit colour
    int penWidth = 1;                       // pen in force when the primitive was drawn
    PenStyle penStyle = PenStyle::Solid;
    int textRow = 0, textColumn = 0;  // printed text: row from the top (0-based), column (1-based)
    std::string text;
};

// Text is laid out as on a fixed-pitch font: every character is one column wide.
class RecordingCanvas : public Canvas {
public:
    void setScale(double left, double top, double width, double height) override;
    void clear() override;
    void line(double x1, double y1, double x2, double y2) override;
    void line(double x1, double y1, double x2, double y2, Colour colour) override;
    void circle(double x, double y, double radius) override;
    void setPenWidth(int pixels) override;
    void setPenStyle(PenStyle style) override;
    void printLine(const PrintLine& line) override;

    const std::vector<RecordedPrimitive>& primitives() const { return primitives_; }
    std::vector<RecordedPrimitive> lines() const;  // only the lines, in drawing order
    std::vector<RecordedPrimitive> texts() const;  // only the printed texts
    // The printed rows as plain text (blank-filled up to each item's column).
    std::vector<std::string> textRows() const;
    int penWidth() const { return penWidth_; }
    PenStyle penStyle() const { return penStyle_; }

private:
    std::vector<RecordedPrimitive> primitives_;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    int row_ = 0;
};

}  // namespace oskaplot
