// What writes the study report for the main window: the report's own writer, replaced in tests.
#pragma once

#include <functional>

#include "report/study_report_files.h"

namespace oskaplot {

// Called on a worker thread; follows and stops as `ReportWriteControl` says.
using StudyReportWriter =
    std::function<StudyReportFiles(const StudyReport&, const ReportRendering&,
                                   const StudyReportTargets&, const ReportWriteControl&)>;

}  // namespace oskaplot
