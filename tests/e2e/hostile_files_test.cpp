// Malformed data files clicked in the real main window: each loads or is refused with its
// message, the window keeps working, no view can open on a refused file, and nothing already on
// disk is touched. Also names that are not UTF-8, and FIFOs and devices where a data file or the
// settings file should be: none may block the window or its start.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "tests/e2e/e2e_support.h"

namespace oskaplot::testing {

namespace {

const char* const kViewButtons[] = {"graphicsButton", "pathButton", "tableButton",
                                    "comparabilityButton"};

QByteArray exampleBytes() {
    return readFile(QStringLiteral(OSKAPLOT_EXAMPLES_DIR "/P1.dat"));
}

// The example's twelve records of thirteen lines, each line with its CR LF.
QList<QByteArray> exampleRecords() {
    const QList<QByteArray> lines = exampleBytes().split('\n');
    QList<QByteArray> records;
    for (qsizetype start = 0; start + 13 <= lines.size(); start += 13) {
        QByteArray record;
        for (qsizetype i = start; i < start + 13; ++i) record += lines[i] + '\n';
        records << record;
    }
    return records;
}

QByteArray recordsCycled(int count) {
    const QList<QByteArray> records = exampleRecords();
    QByteArray content;
    for (int i = 0; i < count; ++i) content += records[i % records.size()];
    return content;
}

using namespace std::chrono_literals;

// Kinds of file that are no regular file: created in place instead of written.
bool isSpecialKind(const QString& kind) {
    return kind == QLatin1String("FIFO") || kind == QLatin1String("link to /dev/zero") ||
           kind == QLatin1String("directory");
}

// What a link to /dev/zero points to: as root a private node of the same device, so that a
// writer that wrongly replaced what the link names would not replace the machine's /dev/zero.
QByteArray zeroDevice(const QByteArray& besides) {
    const QByteArray node = besides + ".zero-device";
    if (::geteuid() == 0 && ::mknod(node.constData(), S_IFCHR | 0666, makedev(1, 5)) == 0)
        return node;
    return "/dev/zero";  // nobody else can replace it
}

void createSpecial(const QString& kind, const QByteArray& path) {
    if (kind == QLatin1String("FIFO")) QCOMPARE(::mkfifo(path.constData(), 0644), 0);
    if (kind == QLatin1String("link to /dev/zero"))
        QCOMPARE(::symlink(zeroDevice(path).constData(), path.constData()), 0);
    if (kind == QLatin1String("directory")) QCOMPARE(::mkdir(path.constData(), 0755), 0);
}

std::filesystem::file_type typeOf(const QByteArray& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path.toStdString(), ec).type();
}

QByteArray inDirectory(const QDir& directory, const QByteArray& name) {
    return QFile::encodeName(directory.path()) + '/' + name;
}

QString fixturePath(const QString& name) {
    return QStringLiteral(OSKAPLOT_TEST_DATA "/hostile/") + name;
}

// The content of a case: the example itself, a generated file, or a small fixture file.
QByteArray generated(const QString& kind) {
    if (kind == QLatin1String("P1")) return exampleBytes();
    if (kind == QLatin1String("30 records")) return recordsCycled(30);
    if (kind == QLatin1String("31 records")) return recordsCycled(31);
    if (kind == QLatin1String("30 records and a blank line")) return recordsCycled(30) + "\r\n";
    if (kind == QLatin1String("5 MB line of commas")) return QByteArray(5 << 20, ',') + "\r\n";
    if (kind == QLatin1String("10000 character name")) {
        QByteArray content = exampleBytes();
        // Windows-1252 letters, so the conversion for the caption is exercised too.
        content.replace("\"Mustermann\"", '"' + QByteArray(10000, '\xE9') + '"');
        return content;
    }
    return readFile(fixturePath(kind));
}

}  // namespace

class HostileFilesTest : public QObject {
    Q_OBJECT

private slots:
    void clickedFile_data();
    void clickedFile();
    void unusableSettingsFile_data();
    void unusableSettingsFile();

private:
    void checkViewButtons(WindowUnderTest& main, bool visible);
    void checkEventLoopRuns();
};

void HostileFilesTest::clickedFile_data() {
    QTest::addColumn<QString>("source");       // a fixture file, a generated or a special kind
    QTest::addColumn<QByteArray>("fileName");  // the name's bytes in the data directory
    QTest::addColumn<QString>("shown");        // the name as the list and the messages show it
    QTest::addColumn<QString>("title");        // of the refusal; empty when the file loads
    QTest::addColumn<QString>("reason");       // a part of the refusal's text
    QTest::addColumn<QString>("count");        // radiographCountValue after a load
    QTest::addColumn<QString>("patient");      // how patientValue begins after a load
    const auto refused = [](const char* row, const char* source, const char* fileName,
                            const char* title, const char* reason = "") {
        QTest::newRow(row) << source << QByteArray(fileName) << QString::fromUtf8(fileName) << title
                           << reason << QString() << QString();
    };
    const auto loads = [](const char* row, const char* source, const QByteArray& fileName,
                          const QString& shown, const char* count, const QString& patient) {
        QTest::newRow(row) << source << fileName << shown << QString() << QString() << count
                           << patient;
    };
    const auto refusedAs = [](const char* row, const char* source, const char* fileName,
                              const QString& shown, const char* title) {
        QTest::newRow(row) << source << QByteArray(fileName) << shown << title << "" << QString()
                           << QString();
    };
    const char* invalid = "INVALID DATA FILE";
    refused("truncated inside a record", "truncated_in_record.dat", "cut.dat", invalid);
    refused("empty", "empty.dat", "empty.dat", invalid);
    refused("binary garbage", "binary_garbage.dat", "garbage.dat", invalid);
    refused("month 13", "month_13.dat", "month13.dat", invalid);
    refused("row with a missing field", "missing_field.dat", "missing.dat", invalid);
    refused("row with a surplus field", "surplus_field.dat", "surplus.dat", invalid);
    refused("lone CR line ends", "lone_cr.dat", "cr.dat", invalid);
    refused("31 records", "31 records", "thirtyone.dat", "OVERFLOW");
    refused("30 records and a blank line", "30 records and a blank line", "blank.dat", "OVERFLOW");
    refused("5 MB line of commas", "5 MB line of commas", "commas.dat", invalid);
    // Opening a FIFO for reading waits for a writer: the load must not.
    refused("FIFO", "FIFO", "x.dat", invalid, "not a regular file");
    refused("link to /dev/zero", "link to /dev/zero", "zero.dat", invalid, "not a regular file");
    loads("30 records", "30 records", "thirty.dat", "thirty.dat", " 30", "Mustermann Erika");
    loads("10000 character name", "10000 character name", "name.dat", "name.dat", " 12",
          QString(10000, QChar(0xE9)) + " Erika");
    const QByteArray longName = QByteArray(251, 'n') + ".dat";
    loads("file name at the length limit", "P1", longName, QString::fromLatin1(longName), " 12",
          "Mustermann Erika");
    // Names copied from an old Windows share are Windows-1252 bytes; they open by those bytes.
    loads("Windows-1252 file name", "P1", "M\xFCller.dat", QStringLiteral("M\u00FCller.dat"), " 12",
          "Mustermann Erika");
    loads("byte undefined in Windows-1252", "P1", "x\x81y.dat", QStringLiteral("x\uFFFDy.dat"),
          " 12", "Mustermann Erika");
    // Names from outside are shown literally: controls and direction overrides as escapes.
    loads("newline in the name", "P1", "two\nlines.dat", QStringLiteral("two\\x0alines.dat"), " 12",
          "Mustermann Erika");
    loads("terminal escape in the name", "P1", "\x1b]0;x\x07.dat",
          QStringLiteral("\\x1b]0;x\\x07.dat"), " 12", "Mustermann Erika");
    refusedAs("right-to-left override in a refused name", "empty.dat",
              "\xE2\x80\xAE"
              "evil.dat",
              QStringLiteral("\\u202eevil.dat"), invalid);
    refusedAs("Hebrew name of a refused file", "empty.dat", "\xD7\xA9\xD7\x9C.dat",
              QStringLiteral("\u05E9\u05DC.dat"), invalid);
    loads("UTF-8 file name", "P1", "M\xC3\xBCller \xE2\x82\xAC.dat",
          QStringLiteral("M\u00FCller \u20AC.dat"), " 12", "Mustermann Erika");
}

void HostileFilesTest::clickedFile() {
    QFETCH(QString, source);
    QFETCH(QByteArray, fileName);
    QFETCH(QString, shown);
    QFETCH(QString, title);
    QFETCH(QString, reason);
    QFETCH(QString, count);
    QFETCH(QString, patient);
    const Watchdog watchdog(60s, "clicking " + fileName.toStdString());

    TemporaryPlaces places;
    const QDir data(places.path("data"));
    if (source.endsWith(QLatin1String(".dat")))
        QVERIFY2(QFileInfo::exists(fixturePath(source)), qPrintable(source));
    const QByteArray hostilePath = inDirectory(data, fileName);
    const bool special = isSpecialKind(source);
    const QByteArray hostile = special ? QByteArray() : generated(source);
    const RemovedAtEnd removeHostile(hostilePath);
    if (special)
        createSpecial(source, hostilePath);
    else
        QVERIFY(writeFileBytes(hostilePath, hostile));
    writeFile(data.filePath(QStringLiteral("good.dat")), exampleBytes());
    // Files already on disk that no load may touch.
    const qsizetype extension = fileName.lastIndexOf('.');
    const QByteArray ownTable = inDirectory(data, fileName.left(extension) + ".tab");
    const QByteArray earlierTable = "an earlier table\r\n";
    const RemovedAtEnd removeTable(ownTable);
    QVERIFY(writeFileBytes(ownTable, earlierTable));
    writeFile(data.filePath(QStringLiteral("P1.tab")), earlierTable);
    const QString settingsFile = places.places.programDirectory + QStringLiteral("OSKAPLOT.INI");
    writeFile(settingsFile, settingsLine(data.path()));

    WindowUnderTest main(places.places, allViewFactories());
    QVERIFY(QTest::qWaitForWindowExposed(main.window.get()));
    // Whatever the file is, the directory list shows directories only.
    const DirectoryList* directories = main.directoryList();
    for (int row = directories->currentDirectoryRow() + 1; row < directories->count(); ++row)
        QCOMPARE_NE(directories->entryText(row).trimmed(), shown);
    QVERIFY(main.clickFile(QStringLiteral("good.dat")));
    checkViewButtons(main, true);

    QVERIFY2(main.clickFile(shown), qPrintable(shown));
    if (title.isEmpty()) {
        QVERIFY2(main.messages.isEmpty(), qPrintable(main.messages.value(0).text));
        QCOMPARE(main.label("radiographCountValue")->text(), count);
        // A name too long for its space is shortened on screen and given whole as the tooltip.
        const QLabel* patientValue = main.label("patientValue");
        const QString fullName =
            patientValue->toolTip().isEmpty() ? patientValue->text() : patientValue->toolTip();
        QVERIFY(fullName.startsWith(patient));
        checkViewButtons(main, true);
        clickOn(main.button("tableButton"));  // the loaded file opens and prints its table
        const QList<QWidget*> views = visibleViews(main.window.get());
        QCOMPARE(views.size(), 1);
        QPointer<QWidget> table(views.front());
        table->close();
        QTRY_VERIFY(table.isNull());
    } else {
        QCOMPARE(main.messages.size(), 1);
        const RecordedMessage& message = main.messages.front();
        QCOMPARE(message.title, title);
        QCOMPARE(message.icon, QMessageBox::Warning);
        QCOMPARE(message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        if (title == QLatin1String("OVERFLOW")) {
            QCOMPARE(message.text,
                     QStringLiteral("More than 30 x-rays. Only splitting of datafile will help."));
        } else {
            // The name begins the message, isolated from the sentence after it.
            QVERIFY2(message.text.startsWith(QChar(0x2068) + shown + QChar(0x2069) + ": "),
                     qPrintable(message.text));
            QVERIFY2(message.text.contains(reason), qPrintable(message.text));
        }
        checkViewButtons(main, false);
    }
    QVERIFY(main.window->isVisible());
    checkEventLoopRuns();

    // A good file still loads afterwards.
    main.messages.clear();
    QVERIFY(main.clickFile(QStringLiteral("good.dat")));
    QVERIFY(main.messages.isEmpty());
    QCOMPARE(main.label("radiographCountValue")->text(), QStringLiteral(" 12"));
    checkViewButtons(main, true);

    if (special)  // reading a FIFO back would block the test itself
        QVERIFY(typeOf(hostilePath) != std::filesystem::file_type::regular);
    else
        QCOMPARE(readFileBytes(hostilePath), hostile);
    QCOMPARE(readFileBytes(ownTable), earlierTable);
    QCOMPARE(readFile(data.filePath(QStringLiteral("P1.tab"))), earlierTable);
    QCOMPARE(readFile(settingsFile), settingsLine(data.path()));
}

// A settings file that is no regular file is passed over like a missing one; the program
// starts all the same, on the next readable settings file or the examples.
void HostileFilesTest::unusableSettingsFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("readableOneInWorkingDirectory");
    for (const char* kind : {"FIFO", "link to /dev/zero", "directory"}) {
        QTest::addRow("%s beside the program, a readable one in the working directory", kind)
            << kind << true;
        QTest::addRow("%s beside the program, no other", kind) << kind << false;
    }
}

void HostileFilesTest::unusableSettingsFile() {
    QFETCH(QString, kind);
    QFETCH(bool, readableOneInWorkingDirectory);
    const Watchdog watchdog(60s, "starting with a settings file that is a " + kind.toStdString());
    TemporaryPlaces places;
    const QString data = places.path("data");
    writeFile(QDir(data).filePath(QStringLiteral("good.dat")), exampleBytes());
    const QByteArray unusable = QFile::encodeName(places.places.programDirectory) + "OSKAPLOT.INI";
    createSpecial(kind, unusable);
    if (readableOneInWorkingDirectory)
        writeFile(places.places.workingDirectory + QStringLiteral("/OSKAPLOT.INI"),
                  settingsLine(data));

    WindowUnderTest main(places.places, allViewFactories());
    QVERIFY(QTest::qWaitForWindowExposed(main.window.get()));
    const QString expected =
        readableOneInWorkingDirectory
            ? data
            : QFileInfo(QStringLiteral(OSKAPLOT_EXAMPLES_DIR)).absoluteFilePath();
    QCOMPARE(main.directoryList()->path(), expected);
    QVERIFY(main.messages.isEmpty());
    if (readableOneInWorkingDirectory) {
        QVERIFY(main.clickFile(QStringLiteral("good.dat")));
        checkViewButtons(main, true);
    }

    // END replaces only a regular file: it says why it cannot save and ends all the same,
    // leaving the FIFO, the link and what the link names as they were.
    const std::filesystem::file_type before = typeOf(unusable);
    clickOn(main.button("endButton"));
    QCOMPARE(main.quitCalls, 1);
    QCOMPARE(main.messages.size(), 1);
    QVERIFY2(main.messages[0].text.contains(QFile::decodeName(unusable)),
             qPrintable(main.messages[0].text));
    QVERIFY(typeOf(unusable) == before);
    if (before == std::filesystem::file_type::symlink) {
        std::error_code ec;
        QVERIFY(std::filesystem::is_character_file(unusable.toStdString(), ec));
    }
}
void HostileFilesTest::checkViewButtons(WindowUnderTest& main, bool visible) {
    for (const char* name : kViewButtons) QVERIFY2(main.button(name)->isVisible() == visible, name);
}

void HostileFilesTest::checkEventLoopRuns() {
    bool ran = false;
    QTimer::singleShot(0, this, [&ran] { ran = true; });
    QTRY_VERIFY(ran);
}

}  // namespace oskaplot::testing

QTEST_MAIN(oskaplot::testing::HostileFilesTest)
#include "hostile_files_test.moc"
