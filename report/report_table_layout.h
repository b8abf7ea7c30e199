// How a table of finished cells fits the width of a page: a font size and a width per column,
// numbers aligned right and always whole on one line, texts wrapped (between any two characters
// where a word is too long) rather than cut, and a table too wide for the page split into parts
// of its columns.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/report/report_tables.h"

namespace oskaplot {

struct TableLayout {
    double fontPixels = 0;
    std::vector<double> columnWidths;  // with the cell padding
    std::vector<bool> alignedRight;    // columns of numbers
};

inline constexpr double kTableCellPadding = 3;

// Measures text in a font of the given pixel size (bold for the headers).
using TextWidth = std::function<double(const QString& text, double fontPixels, bool bold)>;

// The largest font of `fontSizes` (largest first) at which every number, every word of a number
// column's header and a few characters of each text column fit `width`; text columns then take
// the room that is left, in proportion to their longest cell. A number column is never narrower
// than its widest cell and header word.
TableLayout layOutTable(const ReportTable& table, double width,
                        const std::vector<double>& fontSizes, const TextWidth& textWidth);

// The columns that name a row (the group, and the follow-up or flag beside it), which begin
// every part of a split table.
std::size_t keyColumns(const ReportTable& table);

// `table` as it fits `width`: itself, or parts of its columns in their order, each beginning
// with the key columns and fitting at the smallest font.
std::vector<ReportTable> tableParts(const ReportTable& table, double width,
                                    const std::vector<double>& fontSizes,
                                    const TextWidth& textWidth);

// A text cell's lines in `width`: broken at spaces, and a word wider than `width` between two
// characters. `textWidth(text)` measures in the cell's font.
QStringList cellLines(const QString& text, double width,
                      const std::function<double(const QString&)>& textWidth);

// A cell of numbers: digits with a sign, separator, "< " or a share in brackets.
bool isNumberCell(const std::string& cell);

}  // namespace oskaplot
