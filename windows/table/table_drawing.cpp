/*
 * Prints lines on a cleared canvas, setting the scale before the first line is placed.
 */
#include "windows/table/table_drawing.h"

namespace oskaplot {

void printTableText(Canvas& canvas, const std::vector<PrintLine>& lines) {
    canvas.clear();
    canvas.setScale(0, 0, kTableDesignWidth, kTableDesignHeight);
    for (const PrintLine& line : lines) canvas.printLine(line);
}

}  // namespace oskaplot
