/*
 * Fits a table of text cells to a page width, using only the text measure the caller passes in.
 * Each column is first judged to hold numbers or text, then gets two widths: the least it can do
 * with, and the one that keeps all its cells on one line. Choosing the font, sharing out the width
 * and splitting the table work from sums of these. A split is cut on the least widths at the last
 * font size, so its parts should be laid out with the same sizes and width.
 */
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

// The 0.0 makes the running total a double; a plain 0 would cut off the fraction at each addition.
double sum(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0);
}

// A text column breaks a word too long for it between characters, but not narrower than this.
constexpr int kLeastTextCharacters = 8;

struct ColumnNeeds {
    std::vector<double> least;  // numbers and their header words whole, texts broken
    std::vector<double> whole;  // every cell and the header on one line
};

// Each row must have at least as many cells as there are headers, since cells are looked up by the
// header's index.
ColumnNeeds needsOf(const ReportTable& table, const std::vector<bool>& right, double fontPixels,
                    const TextWidth& width) {
    const std::size_t columns = table.columnHeaders.size();
    ColumnNeeds needs{std::vector<double>(columns), std::vector<double>(columns)};
    const double fewCharacters =
        width(QString(kLeastTextCharacters, QLatin1Char('n')), fontPixels, true);
    for (std::size_t c = 0; c < columns; ++c) {
        const QString header = shown(table.columnHeaders[c]);
        double least = longestWord(header, fontPixels, true, width);
        double whole = width(header, fontPixels, true);
        for (const auto& row : table.rows) {
            const QString cell = shown(row[c]);
            const double cellWidth = width(cell, fontPixels, false);
            whole = std::max(whole, cellWidth);
            // A number cell counts with its spaces, so "12.5 (40%)" is never broken before the
            // bracket; a text cell counts by its longest word.
            least =
                std::max(least, right[c] ? cellWidth : longestWord(cell, fontPixels, false, width));
        }
        // With a longest word of 120 and eight letters taking 50, a text column asks for 50 before
        // padding, and cellLines breaks the word. Short words keep their own smaller width.
        if (!right[c]) least = std::min(least, fewCharacters);
        needs.least[c] = least + 2 * kTableCellPadding;
        needs.whole[c] = whole + 2 * kTableCellPadding;
    }
    return needs;
}

// Empty cells don't decide: "12", "" and "<0.001" make a number column, "12" and "n/a" a text
// column, and a column with only empty cells stays text.
std::vector<bool> numberColumns(const ReportTable& table) {
    const std::size_t columns = table.columnHeaders.size();
    std::vector<bool> right(columns, false);
    for (std::size_t c = 0; c < columns; ++c) {
        bool anyNumber = false, allNumbers = true;
        for (const auto& row : table.rows) {
            if (row[c].empty()) continue;
            anyNumber = anyNumber || isNumberCell(row[c]);
            allNumbers = allNumbers && isNumberCell(row[c]);
        }
        right[c] = anyNumber && allNumbers;
    }
    return right;
}

// Starts from a copy so that the table's other members, its kind among them, carry over to the
// part; keyColumns then gives the same answer for it.
ReportTable withColumns(const ReportTable& table, const std::vector<std::size_t>& columns) {
    ReportTable part = table;
    part.columnHeaders.clear();
    part.rows.clear();
    for (const std::size_t c : columns) part.columnHeaders.push_back(table.columnHeaders[c]);
    for (const auto& row : table.rows) {
        std::vector<std::string> cells;
        for (const std::size_t c : columns) cells.push_back(row[c]);
        part.rows.push_back(std::move(cells));
    }
    return part;
}

}  // namespace

// With 10 per character and a width of 30, "ab cdefg" gives "ab", "cde" and "fg". The rest of a
// broken word stays the open line, so the next word may still join it.
QStringList cellLines(const QString& text, double width,
                      const std::function<double(const QString&)>& textWidth) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (textWidth(longer) <= width) {
            line = longer;
            continue;
        }
        if (!line.isEmpty()) lines << line;
        line.clear();
        // A word too long for the column goes on over the next lines, whole characters each.
        for (qsizetype i = 0; i < word.size();) {
            // A character outside the basic plane takes two UTF-16 units, which must stay together
            // or both halves become unreadable.
            const qsizetype length = word.at(i).isHighSurrogate() && i + 1 < word.size() ? 2 : 1;
            const QString character = word.mid(i, length);
            // An empty line takes its first character even when that alone is wider than the
            // column, so each line holds something and the loop moves on.
            if (!line.isEmpty() && textWidth(line + character) > width) {
                lines << line;
                line.clear();
            }
            line += character;
            i += length;
        }
    }
    // An empty text still gives one empty line, so a cell never has zero lines.
    if (!line.isEmpty() || lines.isEmpty()) lines << line;
    return lines;
}

// The first character must be a digit, a minus or "<", which keeps out "(3)" and "+5"; a lone "-"
// counts as a number, and so does a range such as "3-5". Any letter makes the cell text, "1e-5"
// included.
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
    layout.alignedRight = numberColumns(table);
    ColumnNeeds needs;
    // When no size fits, the loop ends with the last size and its needs in place, and the last
    // branch below deals with the excess.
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
        // For a width of 200, least widths 40 and 60 and whole widths 40 and 260, the share is 100
        // / 200 = 0.5 and the columns get 40 and 160. The divisor is above zero because least <
        // width < whole here.
        for (std::size_t c = 0; c < columns; ++c)
            layout.columnWidths[c] = needs.least[c] + (needs.whole[c] - needs.least[c]) * share;
    } else {
        // Even the smallest font is too wide (a part of a split table never is): the numbers
        // keep their width, the texts share what is left.
        double numbers = 0, texts = 0;
        for (std::size_t c = 0; c < columns; ++c)
            (layout.alignedRight[c] ? numbers : texts) += needs.least[c];
        // With numbers taking 120, texts asking 100 and a width of 170, the share is 0.5. When the
        // least widths fill the width exactly it is 1 and they stay as they are; when the numbers
        // alone exceed the width, texts get 0.
        const double share = texts > 0 ? std::max(width - numbers, 0.0) / texts : 0;
        for (std::size_t c = 0; c < columns; ++c)
            layout.columnWidths[c] =
                layout.alignedRight[c] ? needs.least[c] : needs.least[c] * share;
    }
    return layout;
}

// The minimum keeps the count within a table that has fewer columns than its kind would name.
std::size_t keyColumns(const ReportTable& table) {
    switch (table.kind) {
        case ReportTableKind::FollowUps:
        case ReportTableKind::FollowUpDifferences:
        case ReportTableKind::Flags:
        case ReportTableKind::MissingFollowUps:
        case ReportTableKind::ModelMeans:
        case ReportTableKind::ModelCovariance:
        case ReportTableKind::GrowthTimeFunctions:
            return std::min<std::size_t>(2, table.columnHeaders.size());
        default:
            return std::min<std::size_t>(1, table.columnHeaders.size());
    }
}

std::vector<ReportTable> tableParts(const ReportTable& table, double width,
                                    const std::vector<double>& fontSizes,
                                    const TextWidth& textWidth) {
    if (fontSizes.empty()) return {table};
    // The sizes run from largest to smallest, so the last one tells whether any font can avoid a
    // split.
    const ColumnNeeds needs = needsOf(table, numberColumns(table), fontSizes.back(), textWidth);
    if (sum(needs.least) <= width) return {table};
    // Key columns, then as many of the others as fit beside them, in their order.
    const std::size_t keys = keyColumns(table);
    double keyWidth = 0;
    std::vector<std::size_t> keyIndices;
    for (std::size_t c = 0; c < keys; ++c) {
        keyIndices.push_back(c);
        keyWidth += needs.least[c];
    }
    std::vector<ReportTable> parts;
    std::vector<std::size_t> columns = keyIndices;
    double used = keyWidth;
    for (std::size_t c = keys; c < needs.least.size(); ++c) {
        // With a key of 50, others of 60, 40 and 70 and a width of 150, the first part takes 60
        // and 40 and the second repeats the key beside 70. The size test prevents a part of key
        // columns alone.
        if (columns.size() > keys && used + needs.least[c] > width) {
            parts.push_back(withColumns(table, columns));
            columns = keyIndices;
            used = keyWidth;
        }
        columns.push_back(c);
        used += needs.least[c];
    }
    // The second condition covers a table with nothing but key columns, which comes back as a
    // single part.
    if (columns.size() > keys || parts.empty()) parts.push_back(withColumns(table, columns));
    return parts;
}

}  // namespace oskaplot
