#include "ui/file_lists.h"

#include <QAbstractListModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStorageInfo>
#include <QStyle>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/data/text_encoding.h"
#include "ui/folder_icons.h"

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

QFuture<QStringList>& rootsRead() {
    static QFuture<QStringList> future;
    return future;
}

// The roots read in the background when that was started, else read now.
QStringList takeFileSystemRoots() {
    QFuture<QStringList>& future = rootsRead();
    if (!future.isValid()) return fileSystemRoots();
    QStringList roots = future.takeResult();
    future = {};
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

namespace fs = std::filesystem;

// The directory's absolute path without "." and ".." steps (links kept, as typed), or none when
// it is not a directory.
std::optional<QByteArray> existingDirectory(const QByteArray& bytes) {
    std::error_code ec;
    const fs::path path(bytes.toStdString());
    if (bytes.isEmpty() || !fs::is_directory(path, ec)) return std::nullopt;
    std::string clean = fs::absolute(path, ec).lexically_normal().native();
    if (ec) return std::nullopt;
    if (clean.size() > 1 && clean.back() == '/') clean.pop_back();
    return QByteArray::fromStdString(clean);
}

QString shown(const std::string& bytes) {
    return QString::fromStdString(displayName(bytes));
}

QString shownPath(const QByteArray& bytes) {
    return QString::fromStdString(displayPath(bytes.toStdString()));
}

QByteArray inDirectory(const QByteArray& directory, const std::string& name) {
    const QByteArray entry = QByteArray::fromStdString(name);
    return directory.endsWith('/') ? directory + entry : directory + '/' + entry;
}

}  // namespace

// The directory list's rows: the chain down to the current directory, then its subdirectories.
class DirectoryEntryModel : public QAbstractListModel {
public:
    struct Entry {
        QByteArray path;
        QString text;  // indented name
        bool open;     // on the chain down to the current directory
    };

    explicit DirectoryEntryModel(QListView* view) : QAbstractListModel(view), view_(view) {}

    void setEntries(std::vector<Entry> entries) {
        beginResetModel();
        entries_ = std::move(entries);
        endResetModel();
    }
    const Entry* entry(int row) const {
        return row >= 0 && row < rowCount() ? &entries_[static_cast<std::size_t>(row)] : nullptr;
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(entries_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const Entry* row = entry(index.row());
        if (!row) return {};
        if (role == Qt::DisplayRole) return row->text;
        if (role == Qt::DecorationRole) return row->open ? icons().first : icons().second;
        return {};
    }
    // Type-ahead finds an entry by its name, not by the indentation in front of it.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override {
        if (role != Qt::DisplayRole || (flags & Qt::MatchTypeMask) != Qt::MatchStartsWith)
            return QAbstractListModel::match(start, role, value, hits, flags);
        const Qt::CaseSensitivity caseRule =
            flags & Qt::MatchCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
        const QString wanted = value.toString();
        const int rows = rowCount();
        const int first = std::max(start.row(), 0);
        const int searched = flags & Qt::MatchWrap ? rows : rows - first;
        QModelIndexList found;
        for (int step = 0; step < searched && (hits < 0 || found.size() < hits); ++step) {
            const int row = (first + step) % rows;
            if (QStringView(entries_[static_cast<std::size_t>(row)].text)
                    .trimmed()
                    .startsWith(wanted, caseRule))
                found.append(index(row));
        }
        return found;
    }

private:
    // Made once, when the first row is drawn: open, closed, at the device pixel ratio of the
    // list's screen. Small icons, as the style's own folder images are, so the rows keep the
    // height of a line of text; an icon size set on the list wins.
    const std::pair<QIcon, QIcon>& icons() const {
        if (!icons_) {
            const QSize set = view_->iconSize();
            const int side = set.isValid() ? std::min(set.width(), set.height())
                                           : view_->style()->pixelMetric(QStyle::PM_SmallIconSize,
                                                                         nullptr, view_);
            const qreal ratio = view_->devicePixelRatio();
            icons_.emplace(QIcon(paintFolder(FolderShape::Open, side, ratio)),
                           QIcon(paintFolder(FolderShape::Closed, side, ratio)));
        }
        return *icons_;
    }

    QListView* view_;
    std::vector<Entry> entries_;
    mutable std::optional<std::pair<QIcon, QIcon>> icons_;
};

// The file list's rows: the names' bytes, decoded only for the rows that are drawn.
class FileNameModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setNames(std::vector<std::string> names) {
        beginResetModel();
        names_ = std::move(names);
        endResetModel();
    }
    const std::string* name(int row) const {
        return row >= 0 && row < rowCount() ? &names_[static_cast<std::size_t>(row)] : nullptr;
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(names_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const std::string* row = name(index.row());
        if (!row || role != Qt::DisplayRole) return {};
        return shown(*row);
    }

private:
    std::vector<std::string> names_;
};

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    addItems(takeFileSystemRoots());
    connect(this, &QComboBox::activated, this, [this] { emit driveChanged(drive()); });
}

void DriveList::readRootsInBackground() {
    if (!rootsRead().isValid()) rootsRead() = QtConcurrent::run(fileSystemRoots);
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

DirectoryList::DirectoryList(QWidget* parent)
    : QListView(parent), model_(new DirectoryEntryModel(this)) {
    setModel(model_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        if (const DirectoryEntryModel::Entry* entry = model_->entry(index.row()))
            setDirectory(entry->path);
    });
}

QString DirectoryList::path() const {
    return shownPath(directory_);
}

QByteArray DirectoryList::directory() const {
    return directory_;
}

bool DirectoryList::setPath(const QString& path) {
    return setDirectory(QFile::encodeName(path));
}

bool DirectoryList::setDirectory(const QByteArray& directory) {
    const std::optional<QByteArray> existing = existingDirectory(directory);
    if (!existing) return false;
    DirectoryListing listing = listDirectory(fs::path(existing->toStdString()));
    reading_ = nullptr;  // a read still running in the background is of no use any more
    directory_ = *existing;
    otherEntries_ = std::move(listing.others);
    fill(directory_, std::move(listing.directories));
    emit pathChanged(path());
    return true;
}

bool DirectoryList::setDirectoryInBackground(const QByteArray& directory) {
    const std::optional<QByteArray> existing = existingDirectory(directory);
    if (!existing) return false;
    directory_ = *existing;
    otherEntries_.clear();
    fill(directory_, {});
    auto* watcher = new QFutureWatcher<DirectoryListing>(this);
    reading_ = watcher;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        if (reading_ != watcher) return;  // moved elsewhere meanwhile
        reading_ = nullptr;
        DirectoryListing listing = watcher->future().takeResult();
        otherEntries_ = std::move(listing.others);
        fill(directory_, std::move(listing.directories));
        emit pathChanged(path());
    });
    watcher->setFuture(QtConcurrent::run(
        [where = fs::path(directory_.toStdString())] { return listDirectory(where); }));
    emit pathChanged(path());
    return true;
}

int DirectoryList::count() const {
    return model_->rowCount();
}

QString DirectoryList::entryText(int row) const {
    const DirectoryEntryModel::Entry* entry = model_->entry(row);
    return entry ? entry->text : QString();
}

QString DirectoryList::entryPath(int row) const {
    const DirectoryEntryModel::Entry* entry = model_->entry(row);
    return entry ? shownPath(entry->path) : QString();
}

int DirectoryList::currentDirectoryRow() const {
    return currentRow_;
}

// The chain from the root down to the current directory, then its subdirectories, each level
// indented a little further.
void DirectoryList::fill(const QByteArray& directory, std::vector<std::string> subdirectories) {
    const QString indentUnit = QStringLiteral("  ");
    std::vector<DirectoryEntryModel::Entry> entries;
    QByteArray chainPath;
    int depth = 0;
    for (const fs::path& part : fs::path(directory.toStdString())) {
        const std::string& name = part.native();
        if (name.empty()) continue;
        chainPath =
            chainPath.isEmpty() ? QByteArray::fromStdString(name) : inDirectory(chainPath, name);
        const QString text = name == "/" ? QStringLiteral("/") : shown(name);
        entries.push_back({chainPath, indentUnit.repeated(depth++) + text, true});
    }
    currentRow_ = depth - 1;
    entries.reserve(entries.size() + subdirectories.size());
    const QString subIndent = indentUnit.repeated(depth);
    for (const std::string& name : subdirectories)
        entries.push_back({inDirectory(directory, name), subIndent + shown(name), false});
    model_->setEntries(std::move(entries));
    setCurrentIndex(model_->index(currentRow_));
}

FileList::FileList(QWidget* parent) : QListView(parent), model_(new FileNameModel(this)) {
    setModel(model_);
    // One row's height serves all, so a directory of many thousand files costs no layout.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { requestLoad(index.row()); });
    // Keys move the highlight (arrows, Home, type-ahead ...): the highlighted file is loaded at
    // once. A mouse press waits for its release, so a drag over the rows loads only where it
    // ends.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!mouseButtonDown_ && selectedRow() >= 0) requestLoad(selectedRow());
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { requestedRow_ = -1; });
}

int FileList::selectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void FileList::requestLoad(int row) {
    const std::string* name = model_->name(row);
    if (!name) return;
    requestedRow_ = row;
    emit fileClicked(QByteArray::fromStdString(*name));
}

// Only the left button picks a file: a right-click opens the list's menu and leaves the
// highlight on the loaded file.
void FileList::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    mouseButtonDown_ = true;
    QListView::mousePressEvent(event);
}

void FileList::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    QListView::mouseReleaseEvent(event);  // a click loads its file
    mouseButtonDown_ = false;
    // A press dragged to another row, or released outside the rows, highlights a file too.
    if (selectedRow() >= 0 && selectedRow() != requestedRow_) requestLoad(selectedRow());
}

void FileList::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QListView::keyPressEvent(event);
        return;
    }
    // Enter loads the highlighted file again, or the one under the focus frame.
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    if (selectedRow() != current.row())
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
    else
        requestLoad(current.row());
}

// The highlight always stands on the loaded file: Ctrl+click or Ctrl+Space cannot take it away.
QItemSelectionModel::SelectionFlags FileList::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags flags = QListView::selectionCommand(index, event);
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return flags;
}

QString FileList::path() const {
    return shownPath(directory_);
}

QByteArray FileList::directory() const {
    return directory_;
}

bool FileList::setPath(const QString& directory) {
    return setDirectory(QFile::encodeName(directory));
}

bool FileList::setDirectory(const QByteArray& directory) {
    const std::optional<QByteArray> existing = existingDirectory(directory);
    if (!existing) return false;
    showEntries(*existing, listDirectory(fs::path(existing->toStdString())).others);
    return true;
}

void FileList::showEntries(const QByteArray& directory, std::vector<std::string> names) {
    directory_ = directory;
    const std::string patterns = pattern_.toStdString();
    std::erase_if(names, [&](const std::string& name) { return !matchesPattern(name, patterns); });
    names.shrink_to_fit();
    model_->setNames(std::move(names));
}

void FileList::setPattern(const QString& pattern) {
    pattern_ = QFile::encodeName(pattern);
    refresh();
}

int FileList::count() const {
    return model_->rowCount();
}

QString FileList::entryText(int row) const {
    const std::string* name = model_->name(row);
    return name ? shown(*name) : QString();
}

QByteArray FileList::entryName(int row) const {
    const std::string* name = model_->name(row);
    return name ? QByteArray::fromStdString(*name) : QByteArray();
}

QString FileList::fileName() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !selectionModel()->isSelected(current)) return {};
    return entryText(current.row());
}

void FileList::refresh() {
    if (directory_.isEmpty()) return;
    showEntries(directory_, listDirectory(fs::path(directory_.toStdString())).others);
}

}  // namespace oskaplot
