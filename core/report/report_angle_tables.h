// The report's tables of the cup angles that the tables of every measure do not give.
#pragma once

#include "core/report/report_tables.h"

namespace oskaplot {

// Per group and follow-up: the missing changes of cup inclination and anteversion by reason,
// counted as the missing head and cup values are.
ReportTable missingAngleChangesTable(const StudyReport& report);

}  // namespace oskaplot
