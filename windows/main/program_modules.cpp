#include "windows/main/program_modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace oskaplot {

QStringList programModuleDirectories() {
    const QDir programDirectory(QCoreApplication::applicationDirPath());
    QStringList directories{
        QDir::cleanPath(programDirectory.filePath(QStringLiteral(OSKAPLOT_INSTALLED_MODULE_DIR))),
        QDir::cleanPath(programDirectory.filePath(QStringLiteral("../lib/oskaplot")))};
    // Both are the same where the library directory is plain lib.
    directories.removeDuplicates();
    return directories;
}

ModuleEntry loadModuleEntry(const QStringList& directories, const char* fileName,
                            const char* entryName) {
    QStringList problems;
    for (const QString& directory : directories) {
        const QString path = QDir(directory).filePath(QLatin1String(fileName));
        if (!QFileInfo::exists(path)) {
            problems << QObject::tr("%1 does not exist").arg(QDir::toNativeSeparators(path));
            continue;
        }
        // The library stays loaded when the QLibrary goes: the entry may be called until the
        // program ends.
        QLibrary library(path);
        if (!library.load()) {
            problems << library.errorString();  // names the path
            continue;
        }
        if (const QFunctionPointer entry = library.resolve(entryName)) return {entry, {}};
        problems << QObject::tr("%1 has no entry point %2")
                        .arg(QDir::toNativeSeparators(path), QLatin1String(entryName));
    }
    return {nullptr, problems.join(QLatin1String("; "))};
}

}  // namespace oskaplot
