#include "report/report_module.h"

// C linkage, so the program finds the entry by a plain name; the signature is checked by the
// program's cast to ReportModuleEntry, built from the same header.
extern "C" __attribute__((visibility("default"))) void oskaplotWriteStudyReport(
    const oskaplot::StudyReport& report, const oskaplot::ReportRendering& rendering,
    const oskaplot::StudyReportTargets& targets, oskaplot::StudyReportFiles& written) {
    written = oskaplot::writeStudyReport(report, rendering, targets);
}

namespace {
// The module's entry must match the type the program casts it to.
[[maybe_unused]] constexpr oskaplot::ReportModuleEntry kEntryMatches = &oskaplotWriteStudyReport;
}  // namespace
