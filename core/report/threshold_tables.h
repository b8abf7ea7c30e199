// The tables of the report's thresholds: each group's mean proximal cup migration at 24 months
// against the published limits, and the hips that the single-hip thresholds flag.
#pragma once

#include "core/report/report_tables.h"

namespace oskaplot {

// Per group: the hips with cup Y at 24 months, their mean with its 95 % confidence interval,
// the zone of the mean and whether the interval stays in it.
ReportTable proximalMigrationTable(const StudyReport& report, char decimalSeparator);

// Per group and flag: the hips flagged, not flagged and not determined; with two groups or
// more, Fisher's exact p of each later group's flagged share against the first group's.
ReportTable flagsTable(const StudyReport& report, char decimalSeparator);

}  // namespace oskaplot
