/*
 * Decides where the program starts looking for data and where its settings file lives.
 * StartPlaces::ofApplication collects the candidate directories, and the other functions choose
 * among them by looking at the file system on each call, keeping no state. Reading goes through
 * firstReadableSettingsFile, which settingsFileToRead and readSavedDirectory share so that both
 * mean the same file. The saved directory then goes to startDirectory, and writeSettingsFile
 * stores a new one at a path such as settingsFileToWrite gives.
 */
#include "windows/main/start_places.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/data/input_file.h"
#include "core/data/settings_file.h"
#include "core/output/atomic_file.h"

namespace oskaplot {

namespace {

QString inDirectory(const QString& directory, const QString& name) {
    return QDir(directory).filePath(name);
}

// Decides both where settings are written and whether the configuration directory is read.
// firstReadableSettingsFile and settingsFileToWrite have to keep using the same test, or a file
// could be written where it is not looked for.
bool programDirectoryWritable(const StartPlaces& places) {
    const QFileInfo info(places.programDirectory);
    return !places.programDirectory.isEmpty() && info.isDir() && info.isWritable();
}

// An installed program finds its examples in the installation's data directory.
constexpr char kInstalledExamples[] = "../share/oskaplot/examples";

std::string fileSystemName(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

struct SettingsFile {
    QString path;
    std::string content;
};

// Every place in turn; one that holds no regular file (a FIFO would block a plain open, a
// device would never end) is passed over like a missing file.
std::optional<SettingsFile> firstReadableSettingsFile(const StartPlaces& places) {
    const QString name = QString::fromLatin1(kSettingsFileName);
    QStringList candidates{inDirectory(places.programDirectory, name),
                           inDirectory(places.workingDirectory, name)};
    if (!programDirectoryWritable(places) && !places.configDirectory.isEmpty())
        candidates << inDirectory(places.configDirectory, name);
    for (const QString& path : candidates) {
        FileBytes file = readInputFile(fileSystemName(path), kSettingsFileByteLimit);
        if (file.bytes) return SettingsFile{path, std::move(*file.bytes)};
    }
    return std::nullopt;
}

// The error_code overload keeps is_directory from throwing; a missing or unreachable path simply
// counts as no directory.
bool isDirectory(const QByteArray& path) {
    std::error_code ec;
    return !path.isEmpty() && std::filesystem::is_directory(path.toStdString(), ec);
}

}  // namespace

// Needs a running QCoreApplication with its names already set, since applicationDirPath and
// AppConfigLocation depend on them.
StartPlaces StartPlaces::ofApplication(const QString& examplesDirectory) {
    StartPlaces places;
    places.programDirectory = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    places.workingDirectory = QDir::currentPath();
    places.configDirectory = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // For a program in /usr/bin this gives /usr/share/oskaplot/examples. The caller's directory is
    // used when no such directory exists.
    const QString installed =
        QDir::cleanPath(QDir(places.programDirectory).filePath(QLatin1String(kInstalledExamples)));
    places.examplesDirectory = QFileInfo(installed).isDir() ? installed : examplesDirectory;
    return places;
}

QString settingsFileToRead(const StartPlaces& places) {
    const std::optional<SettingsFile> file = firstReadableSettingsFile(places);
    return file ? file->path : QString();
}

QString settingsFileToWrite(const StartPlaces& places) {
    const QString name = QString::fromLatin1(kSettingsFileName);
    if (programDirectoryWritable(places) || places.configDirectory.isEmpty())
        return inDirectory(places.programDirectory, name);
    return inDirectory(places.configDirectory, name);
}

// The directory stays a byte string, without a detour through QString, so a name that does not
// decode as text survives.
QByteArray readSavedDirectory(const StartPlaces& places) {
    const std::optional<SettingsFile> file = firstReadableSettingsFile(places);
    if (!file) return {};
    return QByteArray::fromStdString(savedDirectoryFromSettings(file->content));
}

QByteArray startDirectory(const StartPlaces& places, const QByteArray& savedDirectory) {
    if (isDirectory(savedDirectory)) {
        std::error_code ec;
        // A relative directory is resolved against the current one and dots are removed by text
        // alone, without following links: "a/../b" in /data becomes /data/b. If that fails, the
        // examples are tried next.
        const std::filesystem::path absolute =
            std::filesystem::absolute(savedDirectory.toStdString(), ec).lexically_normal();
        if (!ec) return QByteArray::fromStdString(absolute.native());
    }
    const QByteArray examples = QFile::encodeName(places.examplesDirectory);
    if (isDirectory(examples))
        return QFile::encodeName(QDir(places.examplesDirectory).absolutePath());
    return QFile::encodeName(places.workingDirectory);
}

// An empty result means success; otherwise it is the reason alone, to be shown beside the path.
QString writeSettingsFile(const QString& path, const QByteArray& dataDirectory) {
    const QString directory = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(directory)) return QStringLiteral("its directory cannot be created");
    const std::filesystem::path target(fileSystemName(path));
    // Renaming over a link to a device, a FIFO or a directory would replace what it names (as
    // root even /dev/zero); only a regular file or none is replaced.
    std::error_code ec;
    // status follows links, so a link to a regular file passes. A missing target does not count as
    // existing and passes too, as does one whose status cannot be read; the write itself then
    // reports any error.
    const std::filesystem::file_status existing = std::filesystem::status(target, ec);
    if (std::filesystem::exists(existing) && !std::filesystem::is_regular_file(existing))
        return QStringLiteral("it is not a regular file");
    removeAbandonedScratchFiles(target.parent_path());
    const FileWriteResult result = writeFileAtomically(
        target, settingsFileContent(std::string_view(dataDirectory.data(), dataDirectory.size())));
    if (result.ok) return {};
    // The window names the path itself; only the reason is wanted here.
    const std::string prefix = "Cannot write " + target.string() + ": ";
    // "Cannot write /a/b: disk full" becomes "disk full". A message with another beginning is
    // returned whole, so a changed wording in the writer loses nothing but repeats the path.
    const std::string& message = result.message;
    return QString::fromStdString(message.starts_with(prefix) ? message.substr(prefix.size())
                                                              : message);
}

}  // namespace oskaplot
