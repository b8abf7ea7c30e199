// Drive, directory and file lists that work together like classic file-selection lists.
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>

namespace oskaplot {

// The file-system roots (mounted volumes, without pseudo file systems), "/" first; the user
// picking one emits driveChanged.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);
    QString drive() const;  // root path of the selected drive
    // Selects the root that holds path (the longest root that is a prefix of it). Emits
    // driveChanged only when that changes the selected drive.
    void setDrive(const QString& path);
signals:
    void driveChanged(const QString& root);
};

// The current directory with its ancestors above it and its subdirectories below; activating
// an entry moves there and emits pathChanged.
class DirectoryList : public QListWidget {
    Q_OBJECT
public:
    explicit DirectoryList(QWidget* parent = nullptr);  // starts in the working directory
    QString path() const;
    // Moves to a directory and emits pathChanged (also when it is the current one, so lists
    // coupled to this one follow). A directory that does not exist is refused: the list keeps
    // its directory and false is returned.
    bool setPath(const QString& path);
    QString entryPath(int row) const;  // the directory an entry stands for
    int currentDirectoryRow() const;   // the entry of the current directory
signals:
    void pathChanged(const QString& path);

private:
    void fill();

    QString path_;
    int currentRow_ = 0;
};

// The files of a directory matching a pattern in any letter case ("*.dat"); a single click on
// a file emits fileClicked.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);  // starts in the working directory
    QString path() const;
    // Lists a directory's matching files, sorted by name. A directory that does not exist is
    // refused: the list keeps its directory and false is returned.
    bool setPath(const QString& directory);
    // One or more patterns separated by ';' ("*.dat"), matched in any letter case.
    void setPattern(const QString& pattern);
    QString fileName() const;  // the selected file's name, empty when none is selected
    void refresh();
signals:
    void fileClicked(const QString& fileName);

private:
    QString path_;
    QString pattern_ = QStringLiteral("*.dat");
};

}  // namespace oskaplot
