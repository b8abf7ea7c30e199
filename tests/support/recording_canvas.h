// A canvas that records every primitive in user coordinates, for tests of drawing routines.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/canvas.h"

namespace oskaplot {

struct RecordedPrimitive {
    enum class Kind { Scale, Clear, Line, Circle, Text, Polyline, Marker, PlacedText, Area };
    Kind kind = Kind::Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line ends; circle centre in x1, y1, radius in x2
    std::optional<Colour> colour;           // set for lines in an explicit colour
    int penWidth = 1;                       // pen in force when the primitive was drawn
    PenStyle penStyle = PenStyle::Solid;
    int textRow = 0, textColumn = 0;  // printed text: row from the top (0-based), column (1-based)
    std::string text;
    // A polyline's or an area's outline; a marker's centre and a placed text's anchor.
    std::vector<CanvasPoint> points;
    double opacity = 1;                       // an area's
    MarkerShape shape = MarkerShape::Circle;  // with the marker's size in x2
    TextStyle style;                          // of a placed text
    CanvasRect box;                           // a placed text's box, by the canvas' measure
};

// How wide and high a text is drawn; the default counts every character 0.6 of the font's size
// wide, lines 1.2 of it high.
using TextMeasure = std::function<TextExtent(const std::string& text, const TextStyle& style)>;
TextExtent fixedPitchExtent(const std::string& text, const TextStyle& style);

// Text is laid out as on a fixed-pitch font: every character is one column wide. The drawing
// area is square unless a test gives it another shape.
class RecordingCanvas : public Canvas {
public:
    explicit RecordingCanvas(TextMeasure measure = fixedPitchExtent)
        : measure_(std::move(measure)) {}

    void setAreaSize(CanvasSize pixels) { area_ = pixels; }

    void setScale(double left, double top, double width, double height) override;
    CanvasSize areaSize() const override;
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

    const std::vector<RecordedPrimitive>& primitives() const { return primitives_; }
    std::vector<RecordedPrimitive> lines() const;  // only the lines, in drawing order
    std::vector<RecordedPrimitive> texts() const;  // only the printed texts
    std::vector<RecordedPrimitive> ofKind(RecordedPrimitive::Kind kind) const;
    // The printed rows as plain text (blank-filled up to each item's column).
    std::vector<std::string> textRows() const;
    int penWidth() const { return penWidth_; }
    PenStyle penStyle() const { return penStyle_; }

private:
    RecordedPrimitive primitive(RecordedPrimitive::Kind kind) const;

    TextMeasure measure_;
    std::vector<RecordedPrimitive> primitives_;
    CanvasSize area_{600, 600};
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    int row_ = 0;
};

}  // namespace oskaplot
