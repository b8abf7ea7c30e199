/*
 * Joins the items of a print line into one string, padding with blanks up to each item's column.
 */
#include "core/data/print_line.h"

namespace oskaplot {

std::string plainText(const PrintLine& line) {
    std::string text;
    for (const PrintItem& item : line) {
        const std::size_t start = item.column > 0 ? static_cast<std::size_t>(item.column - 1) : 0;
        // Column 5 needs 4 characters before it; text already longer is not cut, and the item
        // follows directly.
        if (item.column > 0 && text.size() < start) text.append(start - text.size(), ' ');
        text += item.text;
    }
    return text;
}

}  // namespace oskaplot
