// The study report as one PDF document: A4, vector text and lines with the fonts embedded. A
// first page with the settings, the groups, the refused files and the table of all files, then
// the other tables and the figures, each numbered with its caption.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <functional>
#include <optional>

#include "core/report/report_texts.h"
#include "core/report/study_report.h"

namespace oskaplot {

inline constexpr const char* kStudyReportTitle = "Study report";

// Called while a document is drawn, after each of its parts (a table, a figure) and at each
// page, with the parts done and all; false stops the drawing.
using ReportStep = std::function<bool(std::size_t done, std::size_t all)>;

// The document's bytes, or nothing once `step` said stop; nothing is written anywhere.
std::optional<QByteArray> studyReportPdf(const StudyReport& report,
                                         const ReportRendering& rendering,
                                         const ReportStep& step = {});

}  // namespace oskaplot
