#include "core/data/field_reader.h"

namespace oskaplot {

std::size_t FieldReader::lineEndAt(std::size_t pos) const {
    if (pos >= data_.size()) return 0;
    if (data_[pos] == '\n') return 1;
    if (data_[pos] == '\r' && pos + 1 < data_.size() && data_[pos + 1] == '\n') return 2;
    return 0;
}

Field FieldReader::readLine() {
    Field line;
    const std::size_t start = pos_;
    while (pos_ < data_.size()) {
        if (const std::size_t len = lineEndAt(pos_); len != 0) {
            line.text.assign(data_.substr(start, pos_ - start));
            pos_ += len;
            line.end = FieldEnd::LineEnd;
            return line;
        }
        ++pos_;
    }
    line.text.assign(data_.substr(start));
    line.end = FieldEnd::EndOfData;
    return line;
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
    separatorStart = pos_;
    return FieldEnd::EndOfData;
}

Field FieldReader::readField() {
    Field field;
    while (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '"') {
        const std::size_t start = pos_ + 1;
        const std::size_t close = data_.find('"', start);
        if (close == std::string_view::npos) {
            // An unclosed quote takes the rest of the data.
            field.text.assign(data_.substr(start));
            pos_ = data_.size();
            field.end = FieldEnd::EndOfData;
            return field;
        }
        field.text.assign(data_.substr(start, close - start));
        pos_ = close + 1;
        std::size_t ignored = 0;
        field.end = skipToSeparator(ignored);
        return field;
    }
    const std::size_t start = pos_;
    std::size_t stop = start;
    field.end = skipToSeparator(stop);
    field.text.assign(data_.substr(start, stop - start));
    return field;
}

std::size_t FieldReader::skipRestOfLine() {
    std::size_t count = 0;
    FieldEnd end = FieldEnd::Comma;
    while (end == FieldEnd::Comma) {
        end = readField().end;
        ++count;
    }
    return count;
}

}  // namespace oskaplot
