// Reading a text file as one stream of whole lines and comma-separated fields. Every step
// reports how it ended, so callers can tell a row with missing or surplus fields from a good one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace oskaplot {

// What ended a field or a line.
enum class FieldEnd {
    Comma,      // more fields follow on the same line
    LineEnd,    // CR LF or a lone LF; a lone CR is an ordinary character
    EndOfData,  // the data ran out
};

struct Field {
    std::string text;
    FieldEnd end = FieldEnd::EndOfData;
    bool operator==(const Field&) const = default;
};

// The same, pointing into the reader's data instead of copying it: valid as long as the data.
struct FieldView {
    std::string_view text;
    FieldEnd end = FieldEnd::EndOfData;
};

class FieldReader {
public:
    explicit FieldReader(std::string_view data) : data_(data) {}

    bool atEnd() const { return pos_ >= data_.size(); }
    std::size_t position() const { return pos_; }

    // Everything up to the next line end, which is consumed; end is LineEnd or EndOfData.
    Field readLine() { return owned(viewLine()); }
    FieldView viewLine();

    // One field: blanks in front are skipped; a field that begins with a double quote runs to
    // the next double quote (commas and line ends included) and whatever follows the closing
    // quote up to the next comma or line end is dropped; any other field ends at the next comma
    // or line end. The comma or line end is consumed.
    Field readField() { return owned(viewField()); }
    FieldView viewField();

    // Reads fields until one ends at a line end or the end of the data; returns their number.
    std::size_t skipRestOfLine();

private:
    static Field owned(FieldView view) { return {std::string(view.text), view.end}; }
    // Length of the line end at pos_ (2 for CR LF, 1 for LF), 0 when there is none.
    std::size_t lineEndAt(std::size_t pos) const;
    // Consumes up to and including the next comma or line end; reports which one it was and
    // where it started.
    FieldEnd skipToSeparator(std::size_t& separatorStart);

    std::string_view data_;
    std::size_t pos_ = 0;
};

}  // namespace oskaplot
