#include "report/report_table_layout.h"

#include <QStringList>
#include <algorithm>
#include <numeric>

namespace oskaplot {

namespace {

QString shown(const std::string& text) {
    return QString::fromStdString(text);
}

double longestWord(const QString& text, double fontPixels, bool bold, const TextWidth& width) {
    double longest = 0;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        longest = std::max(longest, width(word, fontPixels, bold));
    return longest;
}

double sum(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0);
}

struct ColumnNeeds {
    std::vector<double> least;  // numbers whole, texts broken at words
    std::vector<double> whole;  // every cell and the header on one line
};

ColumnNeeds needsOf(const ReportTable& table, const std::vector<bool>& right, double fontPixels,
                    const TextWidth& width) {
    const std::size_t columns = table.columnHeaders.size();
    ColumnNeeds needs{std::vector<double>(columns), std::vector<double>(columns)};
    for (std::size_t c = 0; c < columns; ++c) {
        const QString header = shown(table.columnHeaders[c]);
        double least = longestWord(header, fontPixels, true, width);
        double whole = width(header, fontPixels, true);
        for (const auto& row : table.rows) {
            const QString cell = shown(row[c]);
            const double cellWidth = width(cell, fontPixels, false);
            whole = std::max(whole, cellWidth);
            least =
                std::max(least, right[c] ? cellWidth : longestWord(cell, fontPixels, false, width));
        }
        needs.least[c] = least + 2 * kTableCellPadding;
        needs.whole[c] = whole + 2 * kTableCellPadding;
    }
    return needs;
}

}  // namespace

bool isNumberCell(const std::string& cell) {
    if (cell.empty()) return false;
    const char first = cell.front();
    if (!(first >= '0' && first <= '9') && first != '-' && first != '<') return false;
    return cell.find_first_not_of("0123456789-+.,<>% ()") == std::string::npos;
}

TableLayout layOutTable(const ReportTable& table, double width,
                        const std::vector<double>& fontSizes, const TextWidth& textWidth) {
    const std::size_t columns = table.columnHeaders.size();
    TableLayout layout;
    layout.alignedRight.assign(columns, false);
    for (std::size_t c = 0; c < columns; ++c) {
        bool anyNumber = false, allNumbers = true;
        for (const auto& row : table.rows) {
            if (row[c].empty()) continue;
            anyNumber = anyNumber || isNumberCell(row[c]);
            allNumbers = allNumbers && isNumberCell(row[c]);
        }
        layout.alignedRight[c] = anyNumber && allNumbers;
    }
    ColumnNeeds needs;
    for (const double size : fontSizes) {
        layout.fontPixels = size;
        needs = needsOf(table, layout.alignedRight, size, textWidth);
        if (sum(needs.least) <= width) break;
    }
    const double least = sum(needs.least), whole = sum(needs.whole);
    layout.columnWidths = needs.whole;
    if (whole <= width) {
        // Everything fits on one line: the spare room goes to every column alike.
        for (double& w : layout.columnWidths) w += (width - whole) / static_cast<double>(columns);
    } else if (least < width) {
        // Broken texts: each column gets its least width and a share of the rest by how much
        // more it would take on one line.
        const double share = (width - least) / (whole - least);
        for (std::size_t c = 0; c < columns; ++c)
            layout.columnWidths[c] = needs.least[c] + (needs.whole[c] - needs.least[c]) * share;
    } else {
        // Even the smallest font is too wide: every column in proportion to its least width.
        for (std::size_t c = 0; c < columns; ++c)
            layout.columnWidths[c] = needs.least[c] * width / least;
    }
    return layout;
}

}  // namespace oskaplot
