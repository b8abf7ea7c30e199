// What the table window shows, computed from the evaluated file: the printed table (header and one
// row per radiograph), the items and marks of the "NO CUPSYMBOL" list, and the font size that
// follows the window's width.
#pragma once

#include <string>
#include <vector>

#include "core/analysis/evaluation.h"
#include "core/data/print_line.h"

namespace oskaplot {

// The list item of every radiograph 1..n: "at " + months without a leading blank + " months".
std::vector<std::string> noCupSymbolListItems(const Evaluation& data);

// Which list items start selected: those whose noCupSymbol is exactly 1.
std::vector<bool> noCupSymbolMarks(const Evaluation& data);

// The marks of the list's selection: 1 for a selected item i, 0 otherwise. Items beyond the
// radiograph count are ignored, missing ones count as not selected.
NoCupSymbolMarks noCupSymbolMarksOf(const LoadedFile& file, const std::vector<bool>& selected);

// The lines above the rows: patient, counts, settings, data file and date, the two title
// lines and the column titles. Texts are UTF-8; today is the date as mm-dd-yyyy.
std::vector<PrintLine> tableHeaderLines(const Evaluation& data, char decimalSeparator,
                                        const std::string& today);

// The row of radiograph i: months, then for every parameter its cell and its flag; migration
// and wear relative to the segment references the analysis stored.
PrintLine tableRow(const Evaluation& data, int i, char decimalSeparator);

// The whole printed table: the header and the rows.
std::vector<PrintLine> printedTable(const Evaluation& data, char decimalSeparator,
                                    const std::string& today);

// The font follows the window's outer width: the recorded size scaled by current / recorded
// width. A recorded width of 0 or less keeps the recorded size.
double tableFontPointSize(double recordedPointSize, int recordedOuterWidth, int currentOuterWidth);

}  // namespace oskaplot
