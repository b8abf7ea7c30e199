// The texts of the path window: its caption, the grid-size note, the side captions above the
// plot and the HEAD, CUP and ANGLES tables printed beside it.
#pragma once

#include <string>
#include <vector>

#include "core/analysis/evaluation.h"
#include "core/data/print_line.h"

namespace oskaplot {

inline constexpr const char* kPathWindowCaption = "KINEPLOT 2001";
inline constexpr const char* kGridsizeDesignText = "Gridsize:  1 x 1 mm";
inline constexpr const char* kGridsizeText = "Gridsize: 1 x 1 mm";

struct SideCaptions {
    std::string left, right;  // above the plot's left and right edge
};
SideCaptions sideCaptions(const std::string& sideOfProsthesis);

enum class PathTable { Head, Cup, Angles };

// The headings above the two value columns.
struct PathTableHeadings {
    std::string x, y;
};
PathTableHeadings pathTableHeadings(PathTable table);

// Print columns of the month and the two value columns.
inline constexpr int kMonthColumn = 2;
inline constexpr int kFirstValueColumn = 11;
inline constexpr int kSecondValueColumn = 21;

// One row per radiograph: the month in print form, then each value in the pattern "00.0", or the
// excluded cell. Head and cup values are relative to the reference radiograph of their segment
// (as the analysis stored it); angles are absolute.
std::vector<PrintLine> pathTableRows(const Evaluation& data, PathTable table,
                                     char decimalSeparator);

}  // namespace oskaplot
