/*
 * Walks once through the data with a single position that only moves forward, handing out views
 * into the data rather than copies. Lines and fields share that position, so a caller may mix both
 * kinds of reading. Each step consumes its separator and reports which one it met.
 */
#include "core/data/field_reader.h"

namespace oskaplot {

std::size_t FieldReader::lineEndAt(std::size_t pos) const {
    if (pos >= data_.size()) return 0;
    if (data_[pos] == '\n') return 1;
    if (data_[pos] == '\r' && pos + 1 < data_.size() && data_[pos + 1] == '\n') return 2;
    return 0;
}

FieldView FieldReader::viewLine() {
    const std::size_t start = pos_;
    while (pos_ < data_.size()) {
        if (const std::size_t len = lineEndAt(pos_); len != 0) {
            const std::string_view text = data_.substr(start, pos_ - start);
            pos_ += len;
            return {text, FieldEnd::LineEnd};
        }
        ++pos_;
    }
    return {data_.substr(start), FieldEnd::EndOfData};
}

FieldEnd FieldReader::skipToSeparator(std::size_t& separatorStart) {
    while (pos_ < data_.size()) {
        separatorStart = pos_;
        if (data_[pos_] == ',') {
            ++pos_;
            return FieldEnd::Comma;
        }
        if (const std::size_t len = lineEndAt(pos_); len != 0) {
            pos_ += len;
            return FieldEnd::LineEnd;
        }
        ++pos_;
    }
    // Set again here because the loop leaves it one short of the end, or untouched when no data
    // are left; a last field "12" would otherwise lose its "2".
    separatorStart = pos_;
    return FieldEnd::EndOfData;
}

FieldView FieldReader::viewField() {
    while (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '"') {
        const std::size_t start = pos_ + 1;
        // There is no escape for a quote inside a quoted field: "a""b" gives a, and the rest is
        // dropped up to the separator.
        const std::size_t close = data_.find('"', start);
        if (close == std::string_view::npos) {
            // An unclosed quote takes the rest of the data.
            pos_ = data_.size();
            return {data_.substr(start), FieldEnd::EndOfData};
        }
        const std::string_view text = data_.substr(start, close - start);
        pos_ = close + 1;
        std::size_t ignored = 0;
        return {text, skipToSeparator(ignored)};
    }
    const std::size_t start = pos_;
    std::size_t stop = start;
    const FieldEnd end = skipToSeparator(stop);
    return {data_.substr(start, stop - start), end};
}

// The count is at least 1, since an empty rest still reads as one empty field: "a,b" gives 2, "a,"
// also 2.
std::size_t FieldReader::skipRestOfLine() {
    std::size_t count = 0;
    FieldEnd end = FieldEnd::Comma;
    while (end == FieldEnd::Comma) {
        end = viewField().end;
        ++count;
    }
    return count;
}

}  // namespace oskaplot
