// Drive, directory and file lists on a small temporary directory tree.
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "ui/file_lists.h"
#include "ui/folder_icons.h"

using namespace oskaplot;

namespace {

// Takes a const reference so that a temporary DriveList can be passed, as the test of the
// background roots does.
QStringList itemTexts(const QComboBox& box) {
    QStringList texts;
    for (int i = 0; i < box.count(); ++i) texts << box.itemText(i);
    return texts;
}

// Turned into an image so that == compares pixels. A decoration that is no icon gives a null
// image, which equals none of the painted folders.
QImage iconImage(const QVariant& decoration) {
    return qvariant_cast<QIcon>(decoration).pixmap(16, 16).toImage();
}

QStringList entryTexts(const FileList& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) texts << list.entryText(i);
    return texts;
}

// Inside a lambda with a parameter named row this function is hidden and has to be called as
// ::row.
QModelIndex row(const QListView& list, int row) {
    return list.model()->index(row, 0);
}

// Creates an empty file, or empties one that exists. A failed QVERIFY returns from this helper
// only: the test is marked as failed, but its caller goes on.
void touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

}  // namespace

// Qt Test calls init() before every test function and again before each data row, so each run
// starts on a fresh tree and may change it.
class FileListsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void fileListMatchesPatternInAnyCase_data();
    void fileListMatchesPatternInAnyCase();
    void fileListClickNamesTheFile();
    void missingDirectoryKeepsThePrevious();
    void directoryListShowsChainAndSubdirectories();
    void directoryListMoves_data();
    void directoryListMoves();
    void namesAreShownDecodedAndKeptAsBytes();
    void backgroundReadFillsTheListsAfterwards();
    void moveDuringABackgroundReadDropsIt();
    void driveListHasRootFirst();
    void driveListTakesTheRootsReadInTheBackgroundOnce();
    void directoryListIconsOpenOnTheChainClosedBelow();
    void paintedListsLoadNoImageFormatPlugin();

private:
    // Owns the directory on disk, which goes when the object is destroyed or replaced.
    std::unique_ptr<QTemporaryDir> tree_;
    // Without a slash at the end, so tests append "/" and a name, and can compare it directly with
    // what path() returns.
    QString root_;
};

// root: P1.dat P2.DAT p3.Dat x.txt notdat.dat.bak, and the directories a/ (with a/inner/) and B/
void FileListsTest::init() {
    // Assigning the new tree deletes the one before it, with whatever the previous test left
    // there.
    tree_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tree_->isValid());
    root_ = QDir::cleanPath(tree_->path());
    // The spellings differ in case on purpose, and notdat.dat.bak holds ".dat" without ending in
    // it, so a pattern matched anywhere in the name would take it too.
    for (const char* name : {"P1.dat", "P2.DAT", "p3.Dat", "x.txt", "notdat.dat.bak"})
        touch(root_ + '/' + name);
    // mkpath makes both levels, a and a/inner, in one call.
    QVERIFY(QDir(root_).mkpath("a/inner"));
    QVERIFY(QDir(root_).mkdir("B"));
    touch(root_ + "/B/P9.dat");
}

// The comparison is ordered, so the rows check the sorting along with the matching.
void FileListsTest::fileListMatchesPatternInAnyCase_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("dat") << "*.dat" << QStringList{"P1.dat", "P2.DAT", "p3.Dat"};
    QTest::newRow("upper-case pattern") << "*.DAT" << QStringList{"P1.dat", "P2.DAT", "p3.Dat"};
    // The file of the second pattern comes first: the order follows the names, not the patterns.
    QTest::newRow("two patterns") << "*.txt;p1.*" << QStringList{"P1.dat", "x.txt"};
}

void FileListsTest::fileListMatchesPatternInAnyCase() {
    QFETCH(QString, pattern);
    QFETCH(QStringList, files);
    FileList list;
    list.setPattern(pattern);
    QVERIFY(list.setPath(root_));
    QCOMPARE(entryTexts(list), files);
    QCOMPARE(list.path(), root_);
}

void FileListsTest::fileListClickNamesTheFile() {
    FileList list;
    list.setPath(root_);
    list.resize(200, 200);
    list.show();
    // The row's rectangle and the click need a window that has been laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Filling the list names no file; only the click does.
    QCOMPARE(list.fileName(), QString());
    QSignalSpy clicked(&list, &FileList::fileClicked);
    const QRect second = list.visualRect(row(list, 1));
    // An item view takes mouse events on its viewport, and visualRect gives its rectangle in the
    // viewport's coordinates.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(clicked.count(), 1);
    // The signal carries the name as bytes, while fileName() gives it as text.
    QCOMPARE(clicked.at(0).at(0).toByteArray(), QByteArray("P2.DAT"));
    QCOMPARE(list.fileName(), QStringLiteral("P2.DAT"));
}

void FileListsTest::missingDirectoryKeepsThePrevious() {
    const QString missing = root_ + "/no such directory";
    FileList files;
    QVERIFY(files.setPath(root_));
    QVERIFY(!files.setPath(missing));
    QCOMPARE(files.path(), root_);
    // No pattern was set, so three of the five files are what a new list is expected to show by
    // itself.
    QCOMPARE(files.count(), 3);

    DirectoryList directories;
    QVERIFY(directories.setPath(root_));
    // Created after the first move, so it counts signals of the two refused ones only.
    QSignalSpy changed(&directories, &DirectoryList::pathChanged);
    QVERIFY(!directories.setPath(missing));
    // A path that exists but is a file is refused like a missing one.
    QVERIFY(!directories.setPath(root_ + "/x.txt"));
    QCOMPARE(directories.path(), root_);
    QCOMPARE(changed.count(), 0);
}

void FileListsTest::directoryListShowsChainAndSubdirectories() {
    DirectoryList list;
    QSignalSpy changed(&list, &DirectoryList::pathChanged);
    // The detour through ".." has to be gone from the path that is reported.
    QVERIFY(list.setPath(root_ + "/a/../a"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), root_ + "/a");

    // The row depends on how deep the temporary directory lies. For a root of /tmp/t the rows are
    // /, tmp, t, a and inner, which makes the current row 3 and the count 5.
    const int current = list.currentDirectoryRow();
    QCOMPARE(list.entryPath(0), QStringLiteral("/"));
    QCOMPARE(list.entryPath(current), root_ + "/a");
    QCOMPARE(list.entryPath(current - 1), root_);
    QCOMPARE(list.count(), current + 2);  // the one subdirectory follows
    QCOMPARE(list.entryPath(current + 1), root_ + "/a/inner");
    QCOMPARE(list.currentIndex().row(), current);
    // Each level is indented further than the one above it.
    auto indent = [&list](int row) {
        const QString text = list.entryText(row);
        // The number of leading blanks: "   a" has 4 characters, 1 is left after the removal, so
        // the indent is 3. remove() changes its string, hence the copy.
        return text.size() - QString(text).remove(QRegularExpression("^ +")).size();
    };
    // Starts at 1 because the first row has none above it. This works because a has a single
    // subdirectory, so no two rows are of the same level.
    for (int row = 1; row < list.count(); ++row) QVERIFY(indent(row) > indent(row - 1));
    QCOMPARE(list.entryText(current).trimmed(), QStringLiteral("a"));
}

void FileListsTest::directoryListMoves_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("enter") << true;
    QTest::newRow("double-click") << false;
}

void FileListsTest::directoryListMoves() {
    QFETCH(bool, byKey);
    DirectoryList list;
    list.resize(300, 400);
    QVERIFY(list.setPath(root_));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Created after the starting directory was set, so it counts the two moves below alone.
    QSignalSpy changed(&list, &DirectoryList::pathChanged);
    auto activate = [&](int row) {
        const QModelIndex index = ::row(list, row);
        if (byKey) {
            // The Return key acts on the current row, so that has to be set first.
            list.setCurrentIndex(index);
            QTest::keyClick(&list, Qt::Key_Return);
        } else {
            // A real double-click: press and release, then the double-click event.
            list.scrollTo(index);
            // Taken after the scrolling, which changes where the row lies in the viewport.
            const QPoint centre = list.visualRect(index).center();
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centre);
        }
    };

    // Subdirectories are sorted without regard to case: a is at current + 1 and B at current + 2,
    // though B comes first by byte value.
    activate(list.currentDirectoryRow() + 2);  // subdirectories a, B: into B
    QCOMPARE(list.path(), root_ + "/B");
    // The row is asked for again, since the list now shows the chain down to B. The row above B is
    // its parent.
    activate(list.currentDirectoryRow() - 1);  // up again
    QCOMPARE(list.path(), root_);
    // One signal for each move, so the single click that comes before the double-click must not
    // move by itself.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toString(), root_ + "/B");
    QCOMPARE(changed.at(1).at(0).toString(), root_);
}

// A name that is not UTF-8 is shown as Windows-1252 and handed on by its bytes, in both lists.
void FileListsTest::namesAreShownDecodedAndKeptAsBytes() {
    const QByteArray root = QFile::encodeName(root_);
    // The byte FC followed by a plain letter is not valid UTF-8, which makes the name one that has
    // to be read as Windows-1252.
    const QByteArray file = root + "/M\xFCller.dat";
    // The literal is split because e is a hex digit: written together, the escape would take it
    // in.
    const QByteArray directory = root +
                                 "/Stra\xDF"
                                 "e";
    // Made through the standard library, since a QString name would be encoded as UTF-8 and not
    // give these bytes. The unnamed stream closes the file at the end of the statement.
    std::ofstream(file.toStdString()) << "x";
    QVERIFY(std::filesystem::create_directory(directory.toStdString()));
    // Runs on every return, a failed check's too, and removes both entries by their exact bytes.
    const auto cleanUp = qScopeGuard([&] {
        std::filesystem::remove(file.toStdString());
        std::filesystem::remove(directory.toStdString());
    });

    FileList files;
    QVERIFY(files.setDirectory(root));
    QCOMPARE(entryTexts(files).first(), QStringLiteral("M\u00FCller.dat"));
    QCOMPARE(files.entryName(0), QByteArray("M\xFCller.dat"));
    files.resize(200, 200);
    files.show();
    QVERIFY(QTest::qWaitForWindowExposed(&files));
    QSignalSpy clicked(&files, &FileList::fileClicked);
    QTest::mouseClick(files.viewport(), Qt::LeftButton, {},
                      files.visualRect(row(files, 0)).center());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toByteArray(), QByteArray("M\xFCller.dat"));

    DirectoryList directories;
    QVERIFY(directories.setDirectory(root));
    const int entry = directories.count() - 1;  // a, B, Straße
    QCOMPARE(directories.entryText(entry).trimmed(), QStringLiteral("Stra\u00DFe"));
    directories.setCurrentIndex(row(directories, entry));
    directories.show();
    QVERIFY(QTest::qWaitForWindowExposed(&directories));
    QTest::keyClick(&directories, Qt::Key_Return);
    // directory() has to give back the very bytes on disk, and path() the decoded form for
    // display.
    QCOMPARE(directories.directory(), directory);
    QCOMPARE(directories.path(), root_ + QStringLiteral("/Stra\u00DFe"));
}

// The start: the chain is there at once, the subdirectories and files once the read is done.
void FileListsTest::backgroundReadFillsTheListsAfterwards() {
    DirectoryList directories;
    FileList files;
    // Connected before the read starts, because the first signal comes during the call. The file
    // list is given the names the directory list found and does not read the directory itself.
    connect(&directories, &DirectoryList::pathChanged, &files,
            [&] { files.showEntries(directories.directory(), directories.takeOtherEntries()); });
    QSignalSpy changed(&directories, &DirectoryList::pathChanged);
    QVERIFY(directories.setDirectoryInBackground(QFile::encodeName(root_)));
    QCOMPARE(directories.path(), root_);
    // The first of two signals, for the chain alone. The second comes when the read is done.
    QCOMPARE(changed.count(), 1);
    // Nothing below the current directory yet: the event loop has not run since the call, so no
    // result has been delivered.
    QCOMPARE(directories.count(), directories.currentDirectoryRow() + 1);
    QCOMPARE(directories.entryPath(directories.currentDirectoryRow()), root_);

    // Runs the event loop while it waits, which the delivery of the result needs.
    QTRY_VERIFY(!directories.isReading());
    QCOMPARE(changed.count(), 2);
    QCOMPARE(directories.count(), directories.currentDirectoryRow() + 3);  // a and B
    // The pattern applies to names handed over as well: x.txt and notdat.dat.bak are left out.
    QCOMPARE(entryTexts(files), (QStringList{"P1.dat", "P2.DAT", "p3.Dat"}));
    // A missing directory is refused by the call itself, without waiting for a read.
    QVERIFY(!directories.setDirectoryInBackground(QFile::encodeName(root_ + "/missing")));
    QCOMPARE(directories.path(), root_);
}

void FileListsTest::moveDuringABackgroundReadDropsIt() {
    DirectoryList directories;
    QVERIFY(directories.setDirectoryInBackground(QFile::encodeName(root_)));
    QVERIFY(directories.setPath(root_ + "/B"));
    // The list counts as done at once, although the pool thread may still be busy with the old
    // directory.
    QVERIFY(!directories.isReading());
    // Let the dropped read finish and deliver its result.
    QThreadPool::globalInstance()->waitForDone();
    // Delivers whatever the finished thread has queued. Without the wait and this call the checks
    // below could run before a late result arrives.
    QCoreApplication::processEvents();
    QCOMPARE(directories.path(), root_ + "/B");
    QCOMPARE(directories.count(), directories.currentDirectoryRow() + 1);  // B has no subdirectory
    // A result taken from the dropped read would show the root's five files here.
    QCOMPARE(directories.otherEntries(), std::vector<std::string>{"P9.dat"});
}

void FileListsTest::driveListHasRootFirst() {
    DriveList drives;
    QVERIFY(drives.count() >= 1);
    QCOMPARE(drives.itemText(0), QStringLiteral("/"));
    QStringList roots;
    for (int i = 0; i < drives.count(); ++i) roots << drives.itemText(i);
    // Returns how many entries it removed, so 0 means that no root is listed twice.
    QCOMPARE(roots.removeDuplicates(), 0);
    for (const QString& root : roots) QVERIFY2(!root.startsWith("/proc"), qPrintable(root));
    QCOMPARE(drives.drive(), QStringLiteral("/"));

    QSignalSpy changed(&drives, &DriveList::driveChanged);
    // Which root this selects depends on the machine: "/" or, where the temporary directory has a
    // mount of its own, that mount.
    drives.setDrive(root_);  // a root holding the temporary directory
    QVERIFY(root_.startsWith(drives.drive()));
    drives.setDrive(drives.drive());
    // No signal when the root is "/", which was selected already, and one when it is another.
    // Setting the same drive again must add none.
    QVERIFY(changed.count() <= 1);
}

// The roots read on a pool thread are those the list reads itself, and only the next list takes
// them: the one after reads the volumes again.
void FileListsTest::driveListTakesTheRootsReadInTheBackgroundOnce() {
    // Read before any background read was started, so these are the roots a list finds by itself.
    const QStringList expected = itemTexts(DriveList());
    DriveList::readRootsInBackground();
    // The first list made after the background read is the one that takes its result; the next
    // line's list has to come to the same roots.
    QCOMPARE(itemTexts(DriveList()), expected);
    QCOMPARE(itemTexts(DriveList()), expected);
}

// The folder icons are painted once, at the list's icon size: open on the chain down to the
// current directory, closed on its subdirectories, the same icon on every row of a kind.
void FileListsTest::directoryListIconsOpenOnTheChainClosedBelow() {
    DirectoryList list;
    QVERIFY(list.setPath(root_));
    // The expected folders are painted at the list's own ratio, as on a scaled screen the images
    // would otherwise differ in size.
    const qreal ratio = list.devicePixelRatio();
    const QImage open = paintFolder(FolderShape::Open, 16, ratio).toImage();
    const QImage closed = paintFolder(FolderShape::Closed, 16, ratio).toImage();
    // If the two looked alike, the comparison of each row below would tell nothing.
    QVERIFY(open != closed);
    const int current = list.currentDirectoryRow();
    QCOMPARE(list.count(), current + 3);  // a/ and B/ below
    for (int i = 0; i < list.count(); ++i) {
        const QVariant decoration = row(list, i).data(Qt::DecorationRole);
        QCOMPARE(iconImage(decoration), i <= current ? open : closed);
        // The first row of the same kind: row 0 on the chain, or the first subdirectory below it.
        const QVariant sameKind =
            row(list, i <= current ? 0 : current + 1).data(Qt::DecorationRole);
        // Copies of one QIcon share a cache key, while icons built separately differ in it even
        // when they look the same. Equal keys thus show that the icon was not painted again for
        // each row.
        QCOMPARE(qvariant_cast<QIcon>(decoration).cacheKey(),
                 qvariant_cast<QIcon>(sameKind).cacheKey());
    }
}

// Reading any image file makes Qt load every image-format plugin with its libraries; the lists,
// filled and painted, must not need one.
void FileListsTest::paintedListsLoadNoImageFormatPlugin() {
    // Owns the three lists as their parent and is never shown; grab() paints it without a window
    // on screen.
    QWidget form;
    auto* directories = new DirectoryList(&form);
    auto* files = new FileList(&form);
    auto* drives = new DriveList(&form);
    directories->setGeometry(0, 0, 200, 150);
    files->setGeometry(200, 0, 200, 150);
    drives->setGeometry(0, 150, 200, 25);
    QVERIFY(directories->setPath(root_ + "/a"));
    QVERIFY(files->setPath(root_));
    // One row is selected so that painting the selected state is covered too.
    directories->selectionModel()->select(row(*directories, 1), QItemSelectionModel::Select);
    QVERIFY(!form.grab().isNull());
    // On Linux this lists every file mapped into the process. It covers the whole run, so a plugin
    // loaded by an earlier test of this program counts as well.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) QSKIP("no /proc/self/maps to see the loaded libraries");
    const QByteArray loaded = maps.readAll();
    QVERIFY(loaded.contains("libQt6Gui"));  // the listing names the libraries at all
    QVERIFY2(!loaded.contains("/imageformats/"), "an image-format plugin was loaded");
}

// Provides a main() with a QApplication, which the widgets in these tests need.
QTEST_MAIN(FileListsTest)
#include "file_lists_test.moc"
