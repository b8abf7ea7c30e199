// Builds data-file text for tests: one record per radiograph, 13 rows, CR LF line ends.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace oskaplot::test {

// Holds each field exactly as it stands in the file, quotes included, so a test can replace one
// field by unquoted, empty or malformed text and leave the rest of the record valid.
struct RecordText {
    std::string patient = "\"Doe\",\"Jane\",\"01.02.1940\"";
    std::string date = "20000101";
    std::string side = "\"R\"";
    std::string headStatus = "\"found\"", headY = "45.5", headX = "38.25";
    std::string cupStatus = "\"found\"", cupY = "47.75", cupX = "40.5";
    std::string inclinationStatus = "\"found\"", inclination = "44.5";
    std::string anteversionStatus = "\"found\"", anteversion = "14.25";
    std::array<std::string, 3> yLines = {"12.5", "24.5", "36.5"};
    std::array<std::string, 3> xLines = {"11.5", "23.5", "35.5"};
    // Wear is given as X before Y, whereas the head and cup rows put Y before X.
    std::string wearStatus = "\"found\"", wearX = "0.5", wearY = "0.75";

    // The 13 rows without line ends.
    std::vector<std::string> rows() const {
        // The order of these rows is the file format: the reader can tell the rows only by
        // position, as several carry no label. Fields are joined as they are, without quoting or
        // checking. The note row has a comma inside its quotes, so splitting at every comma would
        // give one field too many.
        return {"\"Radiograph\"",
                patient,
                "\"Date:\"," + date,
                "\"Side:\"," + side,
                headStatus + "," + headY + "," + headX,
                cupStatus + "," + cupY + "," + cupX,
                inclinationStatus + "," + inclination + "," + anteversionStatus + "," + anteversion,
                "\"note, with a comma\"",
                "\"grid\"",
                "\"Y1\"," + yLines[0] + ",\"Y2\"," + yLines[1] + ",\"Y3\"," + yLines[2],
                "\"X1\"," + xLines[0] + ",\"X2\"," + xLines[1] + ",\"X3\"," + xLines[2],
                "\"wear\"",
                "1,2,3," + wearStatus + "," + wearX + "," + wearY + ",7,8"};
    }
};

// The line end follows the last row too, so the texts of several records can be put together
// without a separator.
inline std::string joinRows(const std::vector<std::string>& rows, const std::string& lineEnd) {
    std::string text;
    for (const std::string& row : rows) text += row + lineEnd;
    return text;
}

inline std::string fileOf(const std::vector<RecordText>& records,
                          const std::string& lineEnd = "\r\n") {
    std::string text;
    for (const RecordText& r : records) text += joinRows(r.rows(), lineEnd);
    return text;
}

// n records dated one month apart from January 1995, in file order.
inline std::vector<RecordText> monthlyRecords(int n) {
    // n must not be negative, since the cast would turn it into a huge size.
    std::vector<RecordText> records(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        // The month gets a leading zero up to September: k = 0 gives 19950115, k = 9 gives
        // 19951015 and k = 12 gives 19960115.
        records[static_cast<std::size_t>(k)].date = std::to_string(1995 + k / 12) +
                                                    (k % 12 < 9 ? "0" : "") +
                                                    std::to_string(k % 12 + 1) + "15";
    }
    return records;
}

// A test name from any text: letters and digits only.
inline std::string caseName(const std::string& text) {
    // Dropped characters can make two texts equal, as "1.5" and "15" both give "15". GoogleTest
    // needs distinct names within a suite, so the texts of one suite must differ in their letters
    // and digits.
    std::string name;
    for (char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) name += c;
    }
    return name.empty() ? "Empty" : name;
}

}  // namespace oskaplot::test
