/*
 * Turns the report module's entry point into a callable that fills and returns a StudyReportFiles.
 * loadReportWriter loads at once; moduleReportWriter puts that off until a report is first
 * written.
 */
#include "windows/main/report_writer.h"

#include <QObject>
#include <memory>

#include "report/report_module.h"
#include "windows/main/program_modules.h"

namespace oskaplot {

LoadedReportWriter loadReportWriter(const QStringList& directories) {
    const ModuleEntry loaded = loadModuleEntry(directories, kReportModuleFile, kReportModuleEntry);
    if (!loaded.entry)
        return {{}, QObject::tr("The report module cannot be loaded: %1").arg(loaded.problem)};
    // The cast is unchecked: the module has to be built with this very signature. The pointer may
    // be captured because the module stays loaded until the program ends.
    const auto entry = reinterpret_cast<ReportModuleEntry>(loaded.entry);
    return {[entry](const StudyReport& report, const ReportRendering& rendering,
                    const StudyReportTargets& targets) {
                StudyReportFiles written;
                entry(report, rendering, targets, written);
                return written;
            },
            {}};
}

StudyReportWriter moduleReportWriter() {
    // Copies of the returned function share this state, so a module loaded through one serves the
    // others.
    auto loaded = std::make_shared<LoadedReportWriter>();
    return [loaded](const StudyReport& report, const ReportRendering& rendering,
                    const StudyReportTargets& targets) {
        // A failed load leaves `write` empty and is tried again at the next report.
        if (!loaded->write) *loaded = loadReportWriter(programModuleDirectories());
        if (loaded->write) return loaded->write(report, rendering, targets);
        StudyReportFiles written;
        written.files.push_back({targets.pdf, false, loaded->problem.toStdString(), false});
        return written;
    };
}

}  // namespace oskaplot
