// How a table of finished cells fits the width of a page: a font size and a width per column,
// numbers aligned right, long texts wrapped rather than cut.
#pragma once

#include <QFont>
#include <QFontMetricsF>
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

// The largest font of `fontSizes` (largest first) at which every number and header word fits
// `width`; text columns then take the room that is left, in proportion to their longest cell.
TableLayout layOutTable(const ReportTable& table, double width,
                        const std::vector<double>& fontSizes, const TextWidth& textWidth);

// A cell of numbers: digits with a sign, separator, "< " or a share in brackets.
bool isNumberCell(const std::string& cell);

}  // namespace oskaplot
