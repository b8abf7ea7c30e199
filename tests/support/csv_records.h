// RFC 4180 CSV read back, for the tests of the files the tool writes in that form.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oskaplot::test {

using Row = std::vector<std::string>;

// RFC 4180: fields separated by commas, records by CR LF; a quoted field may hold commas,
// line ends and doubled quotes.
inline std::vector<Row> parseCsv(const std::string& text) {
    std::vector<Row> rows;
    Row row;
    std::string field;
    bool quoted = false, wasQuoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && field.empty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            row.push_back(field);
            field.clear();
            wasQuoted = false;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            row.push_back(field);
            rows.push_back(row);
            row.clear();
            field.clear();
            wasQuoted = false;
            ++i;
        } else {
            EXPECT_NE(c, '\n') << "a bare LF ends a record at byte " << i;
            field += c;
        }
    }
    EXPECT_TRUE(field.empty() && row.empty()) << "the last record has no CR LF";
    return rows;
}

}  // namespace oskaplot::test
