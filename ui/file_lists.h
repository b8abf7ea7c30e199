// Drive, directory and file lists that work together like classic file-selection lists.
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>

namespace oskaplot {

// The file-system roots (mounted volumes); picking one emits driveChanged.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);
    QString drive() const;               // root path of the selected drive
    void setDrive(const QString& path);  // selects the root that holds path
signals:
    void driveChanged(const QString& root);
};

// The current directory with its ancestors above it and its subdirectories below; activating
// an entry moves there and emits pathChanged.
class DirectoryList : public QListWidget {
    Q_OBJECT
public:
    explicit DirectoryList(QWidget* parent = nullptr);
    QString path() const;
    void setPath(const QString& path);  // an absolute directory; emits pathChanged
signals:
    void pathChanged(const QString& path);

private:
    QString path_;
};

// The files of a directory matching a pattern in any letter case ("*.dat"); a single click on
// a file emits fileClicked.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);
    QString path() const;
    void setPath(const QString& directory);
    void setPattern(const QString& pattern);
    QString fileName() const;  // the selected file's name
    void refresh();
signals:
    void fileClicked(const QString& fileName);

private:
    QString path_;
    QString pattern_ = QStringLiteral("*.dat");
};

}  // namespace oskaplot
