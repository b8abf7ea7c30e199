// The study report's writer for the main window: the report module, loaded at the first report
// rather than at every start (see report/report_module.h).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "report/study_report_files.h"

namespace oskaplot {

using StudyReportWriter = std::function<StudyReportFiles(const StudyReport&, const ReportRendering&,
                                                         const StudyReportTargets&)>;

// The writer of the module in the first of `directories` that holds it (the program looks in
// programModuleDirectories()); an empty writer and what went wrong when none can be loaded.
struct LoadedReportWriter {
    StudyReportWriter write;
    QString problem;
};
LoadedReportWriter loadReportWriter(const QStringList& directories);

// A writer that loads the module at its first call; while it cannot, every call answers with
// the PDF not written and the reason.
StudyReportWriter moduleReportWriter();

}  // namespace oskaplot
