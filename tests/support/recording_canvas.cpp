/*
 * Turns each drawing call into an entry appended to one list, so a test can later ask what was
 * drawn and in which order. Pen changes add no entry; they alter the state that is copied into
 * each primitive recorded afterwards. Printed text also depends on a running row, which
 * printLine() advances and clear() resets. The queries leave the list alone: they copy out the
 * entries of one kind, or replay the printed texts into rows.
 */
#include "tests/support/recording_canvas.h"

namespace oskaplot {

namespace {

bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Characters, not bytes: a UTF-8 text such as "°" takes one column.
int characterCount(const std::string& text) {
    // Counts the bytes that start a character: "12°" is four bytes in UTF-8 but gives 3.
    int count = 0;
    for (char c : text)
        if (!continuationByte(c)) ++count;
    return count;
}

// The byte offset of a column (0-based) in a row, blank-filling the row up to it.
std::size_t byteOffsetOfColumn(std::string& row, int column) {
    std::size_t offset = 0;
    for (int reached = 0; reached < column; ++reached) {
        if (offset == row.size()) {
            // The row ends before the column, so the missing columns become blanks: for the row
            // "A" and column 4, one column is reached, three blanks are added and offset 4 is
            // returned.
            row.append(static_cast<std::size_t>(column - reached), ' ');
            return row.size();
        }
        // Steps over one whole character, so the offset never lands inside a multi-byte one.
        do ++offset;
        while (offset < row.size() && continuationByte(row[offset]));
    }
    return offset;
}

}  // namespace

TextExtent fixedPitchExtent(const std::string& text, const TextStyle& style) {
    return {0.6 * style.pixels * characterCount(text), 1.2 * style.pixels};
}

RecordedPrimitive RecordingCanvas::primitive(RecordedPrimitive::Kind kind) const {
    RecordedPrimitive p;
    p.kind = kind;
    p.penWidth = penWidth_;
    p.penStyle = penStyle_;
    return p;
}

void RecordingCanvas::setScale(double left, double top, double width, double height) {
    RecordedPrimitive p = primitive(RecordedPrimitive::Kind::Scale);
    // The extents go into x2 and y2, not a second corner; later coordinates are recorded as given,
    // without applying this scale.
    p.x1 = left, p.y1 = top, p.x2 = width, p.y2 = height;
    primitives_.push_back(std::move(p));
}

CanvasSize RecordingCanvas::areaSize() const {
    return area_;
}

void RecordingCanvas::clear() {
    // Earlier primitives stay in the list; textRows() relies on this marker to drop the rows
    // printed before it.
    primitives_.push_back(primitive(RecordedPrimitive::Kind::Clear));
    row_ = 0;
}

void RecordingCanvas::line(double x1, double y1, double x2, double y2) {
    RecordedPrimitive p = primitive(RecordedPrimitive::Kind::Line);
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    primitives_.push_back(std::move(p));
}

void RecordingCanvas::line(double x1, double y1, double x2, double y2, Colour colour) {
    line(x1, y1, x2, y2);
    // Relies on the plain overload having just appended its line as the last entry.
    primitives_.back().colour = colour;
}

void RecordingCanvas::circle(double x, double y, double radius) {
    RecordedPrimitive p = primitive(RecordedPrimitive::Kind::Circle);
    p.x1 = x, p.y1 = y, p.x2 = radius;
    primitives_.push_back(std::move(p));
}

void RecordingCanvas::setPenWidth(int pixels) {
    penWidth_ = pixels;
}

void RecordingCanvas::setPenStyle(PenStyle style) {
    penStyle_ = style;
}

void RecordingCanvas::printLine(const PrintLine& line) {
    int position = 0;  // characters printed on the current row
    for (const PrintItem& item : line) {
        if (item.column > 0) {
            // Columns are 1-based and position is 0-based. After "ABCDEF" position is 6, so an
            // item for column 3 (6 > 2) moves to the next row; after "ABCD" an item for column 5
            // (4 > 4 fails) stays on this one. A column of 0 skips the block and continues where
            // the previous item ended.
            if (position > item.column - 1) ++row_, position = 0;  // column already passed
            position = item.column - 1;
        }
        RecordedPrimitive p = primitive(RecordedPrimitive::Kind::Text);
        p.textRow = row_;
        p.textColumn = position + 1;
        p.text = item.text;
        primitives_.push_back(std::move(p));
        position += characterCount(item.text);
    }
    // An empty line records nothing but still uses up a row.
    ++row_;
}

void RecordingCanvas::polyline(const std::vector<CanvasPoint>& points, Colour colour) {
    RecordedPrimitive p = primitive(RecordedPrimitive::Kind::Polyline);
    p.colour = colour;
    p.points = points;
    primitives_.push_back(std::move(p));
}

void RecordingCanvas::area(const std::vector<CanvasPoint>& points, Colour fill, double opacity) {
    RecordedPrimitive p = primitive(RecordedPrimitive::Kind::Area);
    p.colour = fill;
    p.points = points;
    p.opacity = opacity;
    primitives_.push_back(std::move(p));
}

void RecordingCanvas::marker(CanvasPoint centre, MarkerShape shape, double size, Colour fill) {
    RecordedPrimitive p = primitive(RecordedPrimitive::Kind::Marker);
    p.x1 = centre.x;
    p.y1 = centre.y;
    p.x2 = size;
    p.colour = fill;
    p.shape = shape;
    // The centre is held in x1, y1 as well, so a test can read it either way.
    p.points = {centre};
    primitives_.push_back(std::move(p));
}

void RecordingCanvas::text(CanvasPoint at, const std::string& text, const TextStyle& style) {
    RecordedPrimitive p = primitive(RecordedPrimitive::Kind::PlacedText);
    p.x1 = at.x;
    p.y1 = at.y;
    p.colour = style.colour;
    p.text = text;
    p.points = {at};
    p.style = style;
    // The box is worked out now with this canvas' own measure, so it is fixed once recorded.
    p.box = textBox(at, measureText(text, style), style);
    primitives_.push_back(std::move(p));
}

TextExtent RecordingCanvas::measureText(const std::string& text, const TextStyle& style) const {
    return measure_(text, style);
}

std::vector<RecordedPrimitive> RecordingCanvas::ofKind(RecordedPrimitive::Kind kind) const {
    std::vector<RecordedPrimitive> result;
    for (const auto& p : primitives_)
        if (p.kind == kind) result.push_back(p);
    return result;
}

std::vector<RecordedPrimitive> RecordingCanvas::lines() const {
    std::vector<RecordedPrimitive> result;
    for (const auto& p : primitives_)
        if (p.kind == RecordedPrimitive::Kind::Line) result.push_back(p);
    return result;
}

std::vector<RecordedPrimitive> RecordingCanvas::texts() const {
    std::vector<RecordedPrimitive> result;
    for (const auto& p : primitives_)
        if (p.kind == RecordedPrimitive::Kind::Text) result.push_back(p);
    return result;
}

std::vector<std::string> RecordingCanvas::textRows() const {
    std::vector<std::string> rows;
    for (const auto& p : primitives_) {
        if (p.kind == RecordedPrimitive::Kind::Clear) rows.clear();
        if (p.kind != RecordedPrimitive::Kind::Text) continue;
        // Rows that received no text come out as empty strings between printed ones; empty lines
        // after the last text have no primitive and so do not appear.
        if (rows.size() <= static_cast<std::size_t>(p.textRow)) rows.resize(p.textRow + 1);
        std::string& row = rows[static_cast<std::size_t>(p.textRow)];
        // Replacing through to the end loses nothing, since printLine() only moves rightwards
        // within a row and never returns to an earlier one before a clear.
        row.replace(byteOffsetOfColumn(row, p.textColumn - 1), std::string::npos, p.text);
    }
    return rows;
}

}  // namespace oskaplot
