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

// The directories the module is looked for in, relative to the program's own executable: the
// installed layout's, then the build tree's.
QStringList reportModuleDirectories();

// The writer of the module in the first of `directories` that holds it; an empty writer and
// what went wrong when none can be loaded.
struct LoadedReportWriter {
    StudyReportWriter write;
    QString problem;
};
LoadedReportWriter loadReportWriter(const QStringList& directories);

// A writer that loads the module at its first call; while it cannot, every call answers with
// the PDF not written and the reason.
StudyReportWriter moduleReportWriter();

}  // namespace oskaplot
