// The study report's writer as a module the program loads at its first report, so that the
// chart library and what it pulls in are not loaded at every start. The batch tool's sibling
// links the writer directly.
#pragma once

#include "report/study_report_files.h"

namespace oskaplot {

// The module's one entry point, looked up by this name.
inline constexpr const char* kReportModuleEntry = "oskaplotWriteStudyReport";
using ReportModuleEntry = void (*)(const StudyReport& report, const ReportRendering& rendering,
                                   const StudyReportTargets& targets, StudyReportFiles& written);

// The module's file name, in the program's module directory.
inline constexpr const char* kReportModuleFile = "liboskaplot-report.so";

}  // namespace oskaplot
