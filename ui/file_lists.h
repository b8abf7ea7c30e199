// Drive, directory and file lists that work together like classic file-selection lists. Paths
// and names are kept as the file system's bytes (QByteArray) from the listing to the load, and
// shown decoded: UTF-8 when valid, else Windows-1252.
#pragma once

#include <QComboBox>
#include <QFutureWatcher>
#include <QListView>
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "core/data/directory_listing.h"

namespace oskaplot {

class DirectoryEntryModel;
class FileNameModel;

// The file-system roots (mounted volumes, without pseudo file systems), "/" first; the user
// picking one emits driveChanged.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);
    // Starts reading the mounted volumes on a pool thread; the next drive list made takes that
    // result instead of reading them itself. The start calls it before the font set-up, which
    // takes longer.
    static void readRootsInBackground();
    QString drive() const;  // root path of the selected drive
    // Selects the root that holds path (the longest root that is a prefix of it). Emits
    // driveChanged only when that changes the selected drive.
    void setDrive(const QString& path);
signals:
    void driveChanged(const QString& root);
};

// The current directory with its ancestors above it and its subdirectories below; activating
// an entry moves there and emits pathChanged. Empty until a directory is set.
class DirectoryList : public QListView {
    Q_OBJECT
public:
    explicit DirectoryList(QWidget* parent = nullptr);
    QString path() const;          // the current directory as shown
    QByteArray directory() const;  // the current directory's bytes
    // Moves to a directory, reading it once, and emits pathChanged (also when it is the current
    // one, so lists coupled to this one follow). A directory that does not exist is refused:
    // the list keeps its directory and false is returned.
    bool setPath(const QString& path);  // encoded for the file system
    bool setDirectory(const QByteArray& directory);
    // The same, but the directory is read in the background: the chain down to it is shown and
    // pathChanged emitted at once, the subdirectories (and the entries for the file list) follow
    // with a second pathChanged. The start uses it, so the window is shown and answers at once
    // even on a directory of a hundred thousand files. A move before the read is done drops it.
    bool setDirectoryInBackground(const QByteArray& directory);
    bool isReading() const { return reading_ != nullptr; }
    int count() const;
    QString entryText(int row) const;  // as shown, with its indentation
    QString entryPath(int row) const;  // the directory an entry stands for, as shown
    int currentDirectoryRow() const;   // the entry of the current directory
    // The entries of the current directory that are not directories, sorted by name: the file
    // list shows them without reading the directory again.
    const std::vector<std::string>& otherEntries() const { return otherEntries_; }
    // Hands them over, so that a hundred thousand names are not kept twice.
    std::vector<std::string> takeOtherEntries() { return std::exchange(otherEntries_, {}); }
signals:
    void pathChanged(const QString& path);

private:
    void fill(const QByteArray& directory, std::vector<std::string> subdirectories);

    DirectoryEntryModel* model_;
    QByteArray directory_;
    std::vector<std::string> otherEntries_;
    QFutureWatcher<DirectoryListing>* reading_ = nullptr;
    int currentRow_ = 0;
};

// The files of a directory matching a pattern in any letter case ("*.dat"), sorted by name; a
// single click on a file, a key that highlights one (arrows, type-ahead) and Enter emit
// fileClicked, so the highlighted file is always the one asked for. Empty until a directory is
// set.
class FileList : public QListView {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);
    QString path() const;          // the listed directory as shown
    QByteArray directory() const;  // its bytes
    // Reads a directory and lists its matching files. A directory that does not exist is
    // refused: the list keeps its directory and false is returned.
    bool setPath(const QString& directory);  // encoded for the file system
    bool setDirectory(const QByteArray& directory);
    // Lists the matching ones of names already read from `directory` (sorted by name).
    void showEntries(const QByteArray& directory, std::vector<std::string> names);
    // One or more patterns separated by ';' ("*.dat"), matched in any letter case.
    void setPattern(const QString& pattern);
    int count() const;
    QString entryText(int row) const;     // a file's name as shown
    QByteArray entryName(int row) const;  // its bytes, as the load takes them
    QString fileName() const;             // the selected file's name as shown, empty when none
    void refresh();                       // reads the directory again
signals:
    void fileClicked(const QByteArray& fileName);  // the name's bytes

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    int selectedRow() const;  // -1 when none
    void requestLoad(int row);

    FileNameModel* model_;
    QByteArray directory_;
    QByteArray pattern_ = "*.dat";
    bool mouseButtonDown_ = false;
    int requestedRow_ = -1;  // the row last emitted, -1 after a new listing
};

}  // namespace oskaplot
