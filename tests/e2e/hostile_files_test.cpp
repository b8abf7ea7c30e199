// Malformed data files clicked in the real main window: each loads or is refused with its
// message, the window keeps working, no view can open on a refused file, and nothing already on
// disk is touched.
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "tests/e2e/e2e_support.h"

namespace oskaplot::testing {

namespace {

const char* const kViewButtons[] = {"Command1", "Command3", "Command4", "Command5"};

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

private:
    void checkViewButtons(WindowUnderTest& main, bool visible);
    void checkEventLoopRuns();
};

void HostileFilesTest::clickedFile_data() {
    QTest::addColumn<QString>("source");    // a fixture file or a generated kind
    QTest::addColumn<QString>("fileName");  // as it lies in the data directory
    QTest::addColumn<QString>("title");     // of the refusal; empty when the file loads
    QTest::addColumn<QString>("count");     // Label12 after a load
    QTest::addColumn<QString>("patient");   // how Label10 begins after a load
    const auto refused = [](const char* row, const char* source, const char* fileName,
                            const char* title) {
        QTest::newRow(row) << source << fileName << title << QString() << QString();
    };
    const auto loads = [](const char* row, const char* source, const QString& fileName,
                          const char* count, const QString& patient) {
        QTest::newRow(row) << source << fileName << QString() << count << patient;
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
    loads("30 records", "30 records", "thirty.dat", " 30", "Mustermann Erika");
    loads("10000 character name", "10000 character name", "name.dat", " 12",
          QString(10000, QChar(0xE9)) + " Erika");
    loads("file name at the length limit", "P1", QString(251, QLatin1Char('n')) + ".dat", " 12",
          "Mustermann Erika");
}

void HostileFilesTest::clickedFile() {
    QFETCH(QString, source);
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    QFETCH(QString, count);
    QFETCH(QString, patient);

    TemporaryPlaces places;
    const QDir data(places.path("data"));
    if (source.endsWith(QLatin1String(".dat")))
        QVERIFY2(QFileInfo::exists(fixturePath(source)), qPrintable(source));
    const QByteArray hostile = generated(source);
    writeFile(data.filePath(fileName), hostile);
    writeFile(data.filePath(QStringLiteral("good.dat")), exampleBytes());
    // Files already on disk that no load may touch.
    const QString ownTable =
        data.filePath(QFileInfo(fileName).completeBaseName() + QStringLiteral(".tab"));
    const QByteArray earlierTable = "an earlier table\r\n";
    writeFile(ownTable, earlierTable);
    writeFile(data.filePath(QStringLiteral("P1.tab")), earlierTable);
    const QString settingsFile = places.places.programDirectory + QStringLiteral("OSKAPLOT.INI");
    writeFile(settingsFile, settingsLine(data.path()));

    WindowUnderTest main(places.places, allViewFactories());
    QVERIFY(QTest::qWaitForWindowExposed(main.window.get()));
    QVERIFY(main.clickFile(QStringLiteral("good.dat")));
    checkViewButtons(main, true);

    QVERIFY(main.clickFile(fileName));
    if (title.isEmpty()) {
        QVERIFY2(main.messages.isEmpty(), qPrintable(main.messages.value(0).text));
        QCOMPARE(main.label("Label12")->text(), count);
        QVERIFY(main.label("Label10")->text().startsWith(patient));
        checkViewButtons(main, true);
        clickOn(main.button("Command4"));  // the loaded file opens and prints its table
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
            QVERIFY2(message.text.contains(fileName), qPrintable(message.text));
        }
        checkViewButtons(main, false);
    }
    QVERIFY(main.window->isVisible());
    checkEventLoopRuns();

    // A good file still loads afterwards.
    main.messages.clear();
    QVERIFY(main.clickFile(QStringLiteral("good.dat")));
    QVERIFY(main.messages.isEmpty());
    QCOMPARE(main.label("Label12")->text(), QStringLiteral(" 12"));
    checkViewButtons(main, true);

    QCOMPARE(readFile(data.filePath(fileName)), hostile);
    QCOMPARE(readFile(ownTable), earlierTable);
    QCOMPARE(readFile(data.filePath(QStringLiteral("P1.tab"))), earlierTable);
    QCOMPARE(readFile(settingsFile), settingsLine(data.path()));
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
