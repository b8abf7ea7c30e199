#include "tests/support/recording_canvas.h"

namespace oskaplot {

namespace {

bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Characters, not bytes: a UTF-8 text such as "°" takes one column.
int characterCount(const std::string& text) {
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
            row.append(static_cast<std::size_t>(column - reached), ' ');
            return row.size();
        }
        do ++offset;
        while (offset < row.size() && continuationByte(row[offset]));
    }
    return offset;
}

}  // namespace

void RecordingCanvas::setScale(double left, double top, double width, double height) {
    primitives_.push_back({RecordedPrimitive::Kind::Scale,
                           left,
                           top,
                           width,
                           height,
                           std::nullopt,
                           penWidth_,
                           penStyle_,
                           0,
                           0,
                           {}});
}

void RecordingCanvas::clear() {
    primitives_.push_back(
        {RecordedPrimitive::Kind::Clear, 0, 0, 0, 0, std::nullopt, penWidth_, penStyle_, 0, 0, {}});
    row_ = 0;
}

void RecordingCanvas::line(double x1, double y1, double x2, double y2) {
    primitives_.push_back({RecordedPrimitive::Kind::Line,
                           x1,
                           y1,
                           x2,
                           y2,
                           std::nullopt,
                           penWidth_,
                           penStyle_,
                           0,
                           0,
                           {}});
}

void RecordingCanvas::line(double x1, double y1, double x2, double y2, Colour colour) {
    primitives_.push_back(
        {RecordedPrimitive::Kind::Line, x1, y1, x2, y2, colour, penWidth_, penStyle_, 0, 0, {}});
}

void RecordingCanvas::circle(double x, double y, double radius) {
    primitives_.push_back({RecordedPrimitive::Kind::Circle,
                           x,
                           y,
                           radius,
                           0,
                           std::nullopt,
                           penWidth_,
                           penStyle_,
                           0,
                           0,
                           {}});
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
            if (position > item.column - 1) ++row_, position = 0;  // column already passed
            position = item.column - 1;
        }
        primitives_.push_back({RecordedPrimitive::Kind::Text, 0, 0, 0, 0, std::nullopt, penWidth_,
                               penStyle_, row_, position + 1, item.text});
        position += characterCount(item.text);
    }
    ++row_;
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
        if (rows.size() <= static_cast<std::size_t>(p.textRow)) rows.resize(p.textRow + 1);
        std::string& row = rows[static_cast<std::size_t>(p.textRow)];
        row.replace(byteOffsetOfColumn(row, p.textColumn - 1), std::string::npos, p.text);
    }
    return rows;
}

}  // namespace oskaplot
