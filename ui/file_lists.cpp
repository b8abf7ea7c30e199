#include "ui/file_lists.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStyle>
#include <algorithm>

namespace oskaplot {

namespace {

// Kernel and memory file systems hold no data files; they would only crowd the list.
bool isPseudoVolume(const QStorageInfo& volume) {
    static const QList<QByteArray> pseudoTypes = {
        "proc",       "sysfs",   "devtmpfs", "devpts",      "tmpfs",    "cgroup", "cgroup2",
        "securityfs", "debugfs", "tracefs",  "pstore",      "bpf",      "mqueue", "hugetlbfs",
        "configfs",   "fusectl", "autofs",   "binfmt_misc", "efivarfs", "ramfs",  "nsfs"};
    const QString root = volume.rootPath();
    for (const char* prefix : {"/proc", "/sys", "/dev", "/run", "/snap"})
        if (root == QLatin1String(prefix) || root.startsWith(QLatin1String(prefix) + u'/'))
            return true;
    return pseudoTypes.contains(volume.fileSystemType());
}

QStringList fileSystemRoots() {
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !isPseudoVolume(volume) &&
            QFileInfo(volume.rootPath()).isDir())  // bind-mounted single files are no roots
            roots << volume.rootPath();
    roots.removeDuplicates();
    std::sort(roots.begin() + 1, roots.end());
    return roots;
}

// The root holding path: the longest root that is path itself or one of its ancestors.
int rootIndexFor(const QStringList& roots, const QString& path) {
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    int best = 0;
    for (int i = 0; i < roots.size(); ++i) {
        const QString& root = roots[i];
        const bool holds =
            clean == root || clean.startsWith(root.endsWith(u'/') ? root : root + u'/');
        if (holds && root.size() > roots[best].size()) best = i;
    }
    return best;
}

QString existingDirectory(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir()) return {};
    return QDir::cleanPath(info.absoluteFilePath());
}

}  // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    addItems(fileSystemRoots());
    connect(this, &QComboBox::activated, this, [this] { emit driveChanged(drive()); });
}

QString DriveList::drive() const {
    return currentText();
}

void DriveList::setDrive(const QString& path) {
    QStringList roots;
    for (int i = 0; i < count(); ++i) roots << itemText(i);
    const int index = rootIndexFor(roots, path);
    if (index == currentIndex()) return;
    setCurrentIndex(index);
    emit driveChanged(drive());
}

DirectoryList::DirectoryList(QWidget* parent) : QListWidget(parent) {
    path_ = QDir::currentPath();
    fill();
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { setPath(item->data(Qt::UserRole).toString()); });
}

QString DirectoryList::path() const {
    return path_;
}

bool DirectoryList::setPath(const QString& path) {
    const QString directory = existingDirectory(path);
    if (directory.isEmpty()) return false;
    path_ = directory;
    fill();
    emit pathChanged(path_);
    return true;
}

QString DirectoryList::entryPath(int row) const {
    const QListWidgetItem* entry = item(row);
    return entry ? entry->data(Qt::UserRole).toString() : QString();
}

int DirectoryList::currentDirectoryRow() const {
    return currentRow_;
}

// The chain from the root down to the current directory, then its subdirectories, each level
// indented a little further.
void DirectoryList::fill() {
    clear();
    QStringList chain;
    for (QDir dir(path_);;) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp()) break;
    }
    const QString indentUnit = QStringLiteral("  ");
    // Open folders down to the current directory, closed ones below it.
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const int currentDepth = static_cast<int>(chain.size()) - 1;
    auto add = [&](const QString& directory, int depth) {
        const QString name = QDir(directory).isRoot() ? directory : QFileInfo(directory).fileName();
        auto* entry = new QListWidgetItem(depth > currentDepth ? closed : open,
                                          indentUnit.repeated(depth) + name, this);
        entry->setData(Qt::UserRole, directory);
    };
    for (int depth = 0; depth < chain.size(); ++depth) add(chain[depth], depth);
    currentRow_ = currentDepth;
    const QDir current(path_);
    const QStringList subdirectories =
        current.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subdirectories)
        add(current.absoluteFilePath(name), static_cast<int>(chain.size()));
    setCurrentRow(currentRow_);
}

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    path_ = QDir::currentPath();
    refresh();
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit fileClicked(item->text()); });
}

QString FileList::path() const {
    return path_;
}

bool FileList::setPath(const QString& directory) {
    const QString existing = existingDirectory(directory);
    if (existing.isEmpty()) return false;
    path_ = existing;
    refresh();
    return true;
}

void FileList::setPattern(const QString& pattern) {
    pattern_ = pattern;
    refresh();
}

QString FileList::fileName() const {
    const QListWidgetItem* item = currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void FileList::refresh() {
    clear();
    QDir directory(path_);
    directory.setNameFilters(pattern_.split(u';', Qt::SkipEmptyParts));
    directory.setFilter(QDir::Files);  // without CaseSensitive the patterns ignore case
    directory.setSorting(QDir::Name | QDir::IgnoreCase);
    addItems(directory.entryList());
}

}  // namespace oskaplot
