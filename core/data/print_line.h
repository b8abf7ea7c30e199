// A printed line as a list of items at print columns; windows render it, tests read it.
#pragma once

#include <string>
#include <vector>

namespace oskaplot {

// Column c starts (c - 1) average character widths from the left edge; column 0 means "right
// after the previous item". Texts are UTF-8 for display.
struct PrintItem {
    int column = 0;
    std::string text;
    bool operator==(const PrintItem&) const = default;
};

using PrintLine = std::vector<PrintItem>;

// The items of a line joined as the line reads when every column is reached in order
// (blank-filled up to each column); for tests and plain-text output.
std::string plainText(const PrintLine& line);

}  // namespace oskaplot
