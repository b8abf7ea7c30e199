// The study report as one PDF document: A4, vector text and lines with the fonts embedded. A
// first page that sums the study up (files, settings, groups, refused files, data quality, what
// is where), then each section on pages of its own: tables and figures numbered with captions.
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
