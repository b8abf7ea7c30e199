#include "windows/main/report_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <memory>

#include "report/report_module.h"

namespace oskaplot {

QStringList reportModuleDirectories() {
    const QDir programDirectory(QCoreApplication::applicationDirPath());
    return {
        QDir::cleanPath(programDirectory.filePath(QStringLiteral(OSKAPLOT_INSTALLED_MODULE_DIR))),
        QDir::cleanPath(programDirectory.filePath(QStringLiteral("../lib/oskaplot")))};
}

LoadedReportWriter loadReportWriter(const QStringList& directories) {
    QStringList problems;
    for (const QString& directory : directories) {
        const QString path = QDir(directory).filePath(QLatin1String(kReportModuleFile));
        if (!QFileInfo::exists(path)) {
            problems << QObject::tr("%1 does not exist").arg(QDir::toNativeSeparators(path));
            continue;
        }
        // The library stays loaded when the QLibrary goes: the writer may be called until the
        // program ends.
        QLibrary library(path);
        const auto entry = reinterpret_cast<ReportModuleEntry>(library.resolve(kReportModuleEntry));
        if (!entry) {
            problems << library.errorString();
            continue;
        }
        return {[entry](const StudyReport& report, const ReportRendering& rendering,
                        const StudyReportTargets& targets) {
                    StudyReportFiles written;
                    entry(report, rendering, targets, written);
                    return written;
                },
                {}};
    }
    return {{}, QObject::tr("The report module cannot be loaded: %1").arg(problems.join("; "))};
}

StudyReportWriter moduleReportWriter() {
    auto loaded = std::make_shared<LoadedReportWriter>();
    return [loaded](const StudyReport& report, const ReportRendering& rendering,
                    const StudyReportTargets& targets) {
        if (!loaded->write) *loaded = loadReportWriter(reportModuleDirectories());
        if (loaded->write) return loaded->write(report, rendering, targets);
        StudyReportFiles written;
        written.files.push_back({targets.pdf, false, loaded->problem.toStdString(), false});
        return written;
    };
}

}  // namespace oskaplot
