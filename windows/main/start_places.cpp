#include "windows/main/start_places.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "core/data/settings_file.h"

namespace oskaplot {

namespace {

QString inDirectory(const QString& directory, const QString& name) {
    return QDir(directory).filePath(name);
}

bool programDirectoryWritable(const StartPlaces& places) {
    const QFileInfo info(places.programDirectory);
    return !places.programDirectory.isEmpty() && info.isDir() && info.isWritable();
}

// An installed program finds its examples in the installation's data directory.
constexpr char kInstalledExamples[] = "../share/oskaplot/examples";

bool canOpen(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

}  // namespace

StartPlaces StartPlaces::ofApplication(const QString& examplesDirectory) {
    StartPlaces places;
    places.programDirectory = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    places.workingDirectory = QDir::currentPath();
    places.configDirectory = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString installed =
        QDir::cleanPath(QDir(places.programDirectory).filePath(QLatin1String(kInstalledExamples)));
    places.examplesDirectory = QFileInfo(installed).isDir() ? installed : examplesDirectory;
    return places;
}

QString settingsFileToRead(const StartPlaces& places) {
    const QString name = QString::fromLatin1(kSettingsFileName);
    QStringList candidates{inDirectory(places.programDirectory, name),
                           inDirectory(places.workingDirectory, name)};
    if (!programDirectoryWritable(places) && !places.configDirectory.isEmpty())
        candidates << inDirectory(places.configDirectory, name);
    for (const QString& path : candidates) {
        if (canOpen(path)) return path;
    }
    return {};
}

QString settingsFileToWrite(const StartPlaces& places) {
    const QString name = QString::fromLatin1(kSettingsFileName);
    if (programDirectoryWritable(places) || places.configDirectory.isEmpty())
        return inDirectory(places.programDirectory, name);
    return inDirectory(places.configDirectory, name);
}

QString readSavedDirectory(const StartPlaces& places) {
    QFile file(settingsFileToRead(places));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
    const QByteArray content = file.readAll();
    return QString::fromUtf8(savedDirectoryFromSettings(content.toStdString()));
}

QString startDirectory(const StartPlaces& places, const QString& savedDirectory) {
    if (!savedDirectory.isEmpty() && QFileInfo(savedDirectory).isDir())
        return QDir(savedDirectory).absolutePath();
    if (!places.examplesDirectory.isEmpty() && QFileInfo(places.examplesDirectory).isDir())
        return QDir(places.examplesDirectory).absolutePath();
    return places.workingDirectory;
}

QString writeSettingsFile(const QString& path, const QString& dataDirectory) {
    const QString directory = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(directory)) return QStringLiteral("its directory cannot be created");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    const std::string content = settingsFileContent(dataDirectory.toStdString());
    // A full disk shows only as a short write, which the save file itself does not count as an
    // error: without this check the commit would replace the old file by a cut one.
    const auto size = static_cast<qint64>(content.size());
    if (file.write(content.data(), size) != size) {
        file.cancelWriting();
        return QStringLiteral("the file could not be written completely (is the disk full?)");
    }
    if (!file.commit()) return file.errorString();
    return {};
}

}  // namespace oskaplot
