// The long format of a study for those who fit their own models: one row per hip, series and
// radiograph, as RFC 4180 CSV in UTF-8.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/analysis/evaluation.h"

namespace oskaplot {

// Which radiographs of one series are joined to its baseline (core/analysis/baseline.h), for
// the export's rows. Nothing is joined in a series where no radiograph has a partner.
struct BaselineJoin {
    std::optional<int> baseline;  // 1-based radiograph
    std::vector<bool> joined;     // index 0 is radiograph 1
};
BaselineJoin baselineJoin(const SeriesAnalysis& series, int radiographCount);

// One hip of the export: the file and group names as the tool shows them (UTF-8).
struct LongExportHip {
    std::string file;
    std::string group;
    Evaluation data;
};

// A CSV field: quoted where it holds a comma, a quote, a CR or an LF, with its quotes doubled.
std::string csvCell(const std::string& text);

inline constexpr const char* kLongExportHeader =
    "file,group,radiograph,date,months,series,value,relative,has_partner,joined,excluded";

// The whole file: the header row, then per hip its eight series (head_x, head_y, cup_x, cup_y,
// wear_x, wear_y, inclination, anteversion), each with a row per radiograph in date order.
// Months are days since the first radiograph × 12 / 365 with four decimals; values in the
// shortest form that reads back to the same single-precision number; CR LF line ends.
std::string longExportText(const std::vector<LongExportHip>& hips);

}  // namespace oskaplot
