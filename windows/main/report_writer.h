// What writes the study report for the main window: the report's own writer, replaced in tests.
#pragma once

#include <functional>

#include "report/study_report_files.h"

namespace oskaplot {

using StudyReportWriter = std::function<StudyReportFiles(const StudyReport&, const ReportRendering&,
                                                         const StudyReportTargets&)>;

}  // namespace oskaplot
