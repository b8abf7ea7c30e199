// A printed line as a list of items at print columns; windows render it, tests read it.
#pragma once

#include <string>
#include <vector>

namespace oskaplot {

// A part of an item's text, in bytes.
struct TextSpan {
    std::size_t start = 0, length = 0;
    bool operator==(const TextSpan&) const = default;
};

// Column c starts (c - 1) average character widths from the left edge; column 0 means "right
// after the previous item". Texts are UTF-8 for display.
struct PrintItem {
    int column = 0;
    std::string text;
    // A name of any length within the text: a surface too narrow for the line shortens this part
    // (ending in an ellipsis), so the rest of the line, such as the side after a patient name,
    // stays visible. Empty: the item is printed as it stands.
    TextSpan givesWay{};
    bool operator==(const PrintItem&) const = default;
};

using PrintLine = std::vector<PrintItem>;

// The items of a line joined as the line reads when every column is reached in order
// (blank-filled up to each column); for tests and plain-text output.
std::string plainText(const PrintLine& line);

}  // namespace oskaplot
