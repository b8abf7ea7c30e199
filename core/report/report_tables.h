// The tables of a study report as rows of finished cells, so a renderer only lays them out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/report/study_report.h"

namespace oskaplot {

enum class ReportTableKind {
    Files,                // every input file: group, radiographs, observation, refusal
    LaterBaselines,       // per hip and series whose baseline is not the first radiograph
    MissingFollowUps,     // per group and follow-up: missing head and cup values by reason
    FollowUps,            // one measure: per group and follow-up n, mean, SD, CI, median, range
    WearRate,             // per group: the wear rate's statistics
    Flags,                // per group and flag: flagged, not flagged, cannot be determined
    FollowUpDifferences,  // one measure: per later group and follow-up, difference from group 1
    WearRateDifferences   // per later group: wear rate difference from group 1
};

struct ReportTable {
    ReportTableKind kind = ReportTableKind::Files;
    std::optional<ReportMeasure> measure;  // for FollowUps and FollowUpDifferences
    std::string caption;
    std::vector<std::string> columnHeaders;
    std::vector<std::vector<std::string>> rows;  // as many cells as column headers; "" = none
};

// Decimals of the cells: millimetres 2, wear rates (mm/year) 3, degrees of freedom 1,
// p-values 3 (below 0.001 as "< 0.001"), shares in whole percent.
inline constexpr int kMillimetreDecimals = 2;
inline constexpr int kWearRateDecimals = 3;
inline constexpr int kDegreesOfFreedomDecimals = 1;
inline constexpr int kPValueDecimals = 3;

// All tables in the order of the report: files, the baselines other than the first radiograph
// (where there are any), the missing follow-up values, the follow-up tables of every measure,
// the wear rate, the flags, then (with two groups or more) the differences.
std::vector<ReportTable> reportTables(const StudyReport& report, char decimalSeparator);

// A number with a fixed number of decimals and the given separator; never a negative zero.
std::string fixedDecimals(double value, int decimals, char decimalSeparator);

}  // namespace oskaplot
