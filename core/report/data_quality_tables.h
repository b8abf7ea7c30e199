// The data-quality tables of a study report per hip: its implausible dates and spans, and per
// series its baseline, the radiographs without a comparable partner, the disconnected steps and
// the follow-ups without a value with their reasons.
#pragma once

#include <optional>

#include "core/report/report_tables.h"

namespace oskaplot {

// What the implausible dates of a study come to, as its first page tells them.
struct DateFindings {
    int dates = 0;          // implausible radiograph dates
    int hipsWithDates = 0;  // hips with one or more of them
    int longSpans = 0;      // hips observed over the plausible span
    bool any() const { return dates > 0 || longSpans > 0; }
};
DateFindings dateFindings(const StudyReport& report);

// Per hip with an implausible date or span: one row per date and one for the span; nothing
// where no hip has any.
std::optional<ReportTable> implausibleDatesTable(const StudyReport& report, char decimalSeparator);

// Per hip, a row per set of series with the same findings (series without any share one that
// states their baseline), so a big cohort stays a few pages.
ReportTable hipQualityTable(const StudyReport& report);

// The run's date and the limits a date or span is judged by, as one sentence.
std::string plausibilityText(const StudyReport& report);

}  // namespace oskaplot
