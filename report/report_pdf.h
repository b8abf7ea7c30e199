// The study report as one PDF document: A4, vector text and lines with the fonts embedded. A
// first page with the settings, the groups, the refused files and the table of all files, then
// the other tables and the figures, each numbered with its caption.
#pragma once

#include <QByteArray>

#include "core/jobs/stop_check.h"
#include "core/report/report_texts.h"
#include "core/report/study_report.h"

namespace oskaplot {

inline constexpr const char* kStudyReportTitle = "Study report";

// The document's bytes; nothing is written anywhere. Empty when `stopped` came true while it was
// drawn (asked at every page and between the parts).
QByteArray studyReportPdf(const StudyReport& report, const ReportRendering& rendering,
                          const StopCheck& stopped = {});

}  // namespace oskaplot
