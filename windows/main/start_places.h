// Where the main window looks for the settings file and which directory it starts in.
#pragma once

#include <QByteArray>
#include <QString>

namespace oskaplot {

struct StartPlaces {
    QString programDirectory;   // the executable's directory, ending with "/"
    QString workingDirectory;   // the current working directory
    QString configDirectory;    // the user's configuration directory, for an installed program
    QString examplesDirectory;  // the shipped examples; may be empty

    // The places of the running program; the examples of an installation come before the given
    // ones, so an installed program does not depend on the build tree.
    static StartPlaces ofApplication(const QString& examplesDirectory);
};

// The settings file's path for reading, in the order they are tried: the program's directory,
// the working directory, and the configuration directory when the program's directory is not
// writable. Returns the first that can be read, or an empty string; a FIFO, a device or a
// directory of that name cannot, and the next place is tried.
QString settingsFileToRead(const StartPlaces& places);

// Where END writes the settings file: beside the program, or in the configuration directory when
// the program's directory is not writable.
QString settingsFileToWrite(const StartPlaces& places);

// The saved data directory's bytes, read from the first readable settings file; empty when there
// is none.
QByteArray readSavedDirectory(const StartPlaces& places);

// The directory the lists open on: the saved one when it still exists, else the examples when
// they exist, else the working directory.
QByteArray startDirectory(const StartPlaces& places, const QByteArray& savedDirectory);

// Writes the settings file atomically, the directory's bytes unchanged. Returns an empty string
// on success, else the reason; the previous file then stays as it was.
QString writeSettingsFile(const QString& path, const QByteArray& dataDirectory);

}  // namespace oskaplot
