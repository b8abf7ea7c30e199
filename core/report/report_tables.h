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
    WearRateDifferences,  // per later group: wear rate difference from group 1
    ProximalMigration,    // per group: mean cup Y at 24 months against the published limits
    ImplausibleDates,     // per hip: dates and observation spans that are implausible
    HipQuality,           // per hip and series: baseline, gaps, follow-ups without a value
    ModelMeans,           // one measure: the MMRM's mean per group and follow-up, differences
    ModelCovariance,      // per measure and follow-up: the MMRM's SDs and correlations
    GrowthTimeFunctions,  // per measure: the growth model's candidate time functions by ML AIC
    GrowthFixedEffects,   // one measure: the growth model's fixed effects
    ModelsNotFitted       // why no mixed model was fitted
};

// The parts of the report in their order: the results first, the appendices after the figures.
enum class ReportSection {
    Results,      // per group and follow-up, the wear rate
    Thresholds,   // group means against published limits, hips flagged per group
    MixedModels,  // the models of the groups over time
    Figures,      // drawn where this section comes; it has no tables
    Comparisons,  // appendix: separate tests at each follow-up
    DataQuality,  // appendix: baselines, missing values, per-hip quality
    Files         // appendix: every input file
};

// "Results per follow-up", ..., "Data files".
std::string sectionTitle(ReportSection section);
// Whether the section belongs to the appendix (lettered A, B, ... in its order).
bool isAppendix(ReportSection section);

struct ReportTable {
    ReportTableKind kind = ReportTableKind::Files;
    ReportSection section = ReportSection::Results;
    std::optional<ReportMeasure> measure;  // for FollowUps and FollowUpDifferences
    std::string caption;
    std::vector<std::string> columnHeaders;
    std::vector<std::vector<std::string>> rows;  // as many cells as column headers; "" = none
    std::string lead;                            // a paragraph before the caption; may be empty
    std::string note;                            // a paragraph under the table; may be empty
};

// Decimals of the cells: millimetres 2, wear rates (mm/year) 3, degrees of freedom 1,
// p-values 3 (below 0.001 as "< 0.001"), shares in whole percent.
inline constexpr int kMillimetreDecimals = 2;
inline constexpr int kWearRateDecimals = 3;
inline constexpr int kDegreesOfFreedomDecimals = 1;
inline constexpr int kPValueDecimals = 3;

// All tables in the order of the report, sorted by section: the follow-up tables of every
// measure, the wear rate, the proximal migration against its limits, the flags, (with two groups
// or more) the differences, the baselines other than the first radiograph (where there are any),
// the missing follow-up values, the files.
std::vector<ReportTable> reportTables(const StudyReport& report, char decimalSeparator);

// A number with a fixed number of decimals and the given separator; never a negative zero.
std::string fixedDecimals(double value, int decimals, char decimalSeparator);
// A p-value with kPValueDecimals, below 0.001 as "< 0.001".
std::string pValueCell(double p, char decimalSeparator);

// A p-value with kPValueDecimals, below the last decimal as "< 0.001".
std::string pValueText(double p, char decimalSeparator);

}  // namespace oskaplot
