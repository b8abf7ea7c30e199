// Start-up on the saved directory, the fallbacks, the state after start and END.
#include <signal.h>
#include <sys/resource.h>

#include <QFileInfo>
#include <QTest>
#include <filesystem>

#include "main_window_fixture.h"

using namespace oskaplot;
using namespace oskaplot::testing;

// Each test makes its own TemporaryPlaces and opens the window on those places, so no settings
// file passes from one test to another. Where a test opens a second window on the same places,
// that window reads what END of the first one wrote.
class MainWindowStartTest : public QObject {
    Q_OBJECT
private slots:
    void opensTheSavedDirectory_data();
    void opensTheSavedDirectory();
    void programDirectoryComesBeforeWorkingDirectory();
    void fallsBackWithoutAUsableSavedDirectory_data();
    void fallsBackWithoutAUsableSavedDirectory();
    void startsWithDefaultsAndNoViewButtons();
    void isAFixedWindowWithoutCloseButton();
    void noCaptionIsCutOff();
    void endSavesTheBrowsedDirectory_data();
    void endSavesTheBrowsedDirectory();
    void endSavesInTheConfigurationDirectoryWhenTheProgramDirectoryIsNotWritable();
    void endWarnsWhenTheFileCannotBeWritten_data();
    void endWarnsWhenTheFileCannotBeWritten();
    void closingTheWindowActsAsEnd();
};

// Where the settings file lies, what it holds and which directory the lists must show.
void MainWindowStartTest::opensTheSavedDirectory_data() {
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("programDirectoryExists");
    QTest::addColumn<QByteArray>("line");
    // The temporary directory does not exist yet while the rows are built, so the line carries %1
    // and the test puts the saved directory in its place.
    QTest::addRow("program directory") << "program" << true << QByteArray("\"%1\"\r\n");
    // Without quotes the directory ends at the first comma: a line "/tmp/x/data,rest" must open
    // /tmp/x/data.
    QTest::addRow("program directory, unquoted up to the comma")
        << "program" << true << QByteArray("%1,rest\r\n");
    QTest::addRow("working directory") << "work" << true << QByteArray("\"%1\"\r\n");
    // With false the test points the program directory at a path that does not exist, which leaves
    // the configuration directory as the place where the file is found.
    QTest::addRow("configuration directory of an installed program")
        << "config" << false << QByteArray("\"%1\"\r\n");
}

void MainWindowStartTest::opensTheSavedDirectory() {
    QFETCH(QString, place);
    QFETCH(bool, programDirectoryExists);
    QFETCH(QByteArray, line);
    TemporaryPlaces temporary;
    // Has to happen before the window is built, since the places are handed over in its
    // constructor.
    if (!programDirectoryExists)
        temporary.places.programDirectory = temporary.path("missing") + '/';
    const QString saved = temporary.path("data");
    // The row's place is also the name of the subdirectory, so "config" writes the file to the
    // configuration directory of these places.
    writeFile(temporary.path(place.toLatin1().constData()) + "/OSKAPLOT.INI",
              QString::fromLatin1(line).arg(saved).toUtf8());
    // One data file is put into the otherwise unfilled directory, so a count of 1 below shows that
    // the file list has really read it.
    QFile::copy(QStringLiteral(OSKAPLOT_EXAMPLES_DIR "/P1.dat"), saved + "/P1.dat");

    WindowUnderTest main(temporary.places);
    QCOMPARE(main.directoryList()->path(), saved);
    QCOMPARE(main.fileList()->path(), saved);
    QCOMPARE(main.fileList()->count(), 1);
}

void MainWindowStartTest::programDirectoryComesBeforeWorkingDirectory() {
    TemporaryPlaces temporary;
    // Both files name a directory that is different from the other's, so the path shown tells
    // which file was read. Neither line has a line end, so the last line of a file must also be
    // read without one.
    writeFile(temporary.path("program") + "/OSKAPLOT.INI",
              '"' + temporary.path("data").toUtf8() + '"');
    writeFile(temporary.path("work") + "/OSKAPLOT.INI",
              '"' + temporary.path("config").toUtf8() + '"');
    WindowUnderTest main(temporary.places);
    QCOMPARE(main.directoryList()->path(), temporary.path("data"));
}

void MainWindowStartTest::fallsBackWithoutAUsableSavedDirectory_data() {
    QTest::addColumn<QByteArray>("content");  // empty: no settings file at all
    QTest::addColumn<bool>("withExamples");
    QTest::addColumn<QString>("expected");
    // Made absolute because the lists report their paths as absolute ones and the comparison is of
    // plain text.
    const QString examples = QFileInfo(QStringLiteral(OSKAPLOT_EXAMPLES_DIR)).absoluteFilePath();
    QTest::addRow("no settings file") << QByteArray() << true << examples;
    // The content is not empty, so a file is written; it holds one blank line, which must lead to
    // the same fallback as having no file.
    QTest::addRow("empty settings file") << QByteArray("\r\n") << true << examples;
    QTest::addRow("saved directory gone") << QByteArray("\"/no/such/dir\"\r\n") << true << examples;
    // "work" is a key and not a path: the test replaces it with the working directory once the
    // temporary places exist.
    QTest::addRow("no examples either") << QByteArray("\"/no/such/dir\"\r\n") << false << "work";
}

void MainWindowStartTest::fallsBackWithoutAUsableSavedDirectory() {
    QFETCH(QByteArray, content);
    QFETCH(bool, withExamples);
    QFETCH(QString, expected);
    TemporaryPlaces temporary;
    // The file goes into the program directory, the first place looked in, so no other settings
    // file can decide the outcome.
    if (!content.isEmpty()) writeFile(temporary.path("program") + "/OSKAPLOT.INI", content);
    if (!withExamples) temporary.places.examplesDirectory = temporary.path("no-examples");
    if (expected == "work") expected = temporary.path("work");

    WindowUnderTest main(temporary.places);
    QCOMPARE(main.directoryList()->path(), expected);
    QCOMPARE(main.fileList()->path(), expected);
}

void MainWindowStartTest::startsWithDefaultsAndNoViewButtons() {
    TemporaryPlaces temporary;
    WindowUnderTest main(temporary.places);
    const struct {
        const char* name;
        const char* text;
    } texts[] = {{"scaleFactorBox", "1"}, {"timeLimitBox", "60"}, {"cupSymbolBox", "ON"},
                 {"newOriginXBox", "0"},  {"newOriginYBox", "0"}, {"overlapMapBox", "OFF"},
                 {"dualCompBox", "OFF"},  {"headGraphBox", "ON"}, {"cupGraphBox", "ON"}};
    // Checks what the boxes show, which is not the same as what the settings hold: the time limit
    // box shows 60 while timeLimitDays is 1825, and the origin Y box shows 0 while newOriginY is
    // -2.
    for (const auto& [name, text] : texts) QCOMPARE(main.text(name)->text(), QLatin1String(text));
    QCOMPARE(main.settings().inverseScale, 1.0f);
    QCOMPARE(main.settings().timeLimitDays, 1825.0f);
    QCOMPARE(main.settings().newOriginY, -2.0f);
    QCOMPARE(main.settings().compLimitMm, 3);
    QVERIFY(main.control<QRadioButton>("compLimit3Option")->isChecked());
    for (const char* name : {"graphicsButton", "pathButton", "tableButton", "comparabilityButton"})
        QVERIFY2(!main.button(name)->isVisible(), name);
    // isVisible() is also false for a child of a window that is not shown. The visible END button
    // proves that the window is up and gives the checks for hidden controls their meaning.
    QVERIFY(main.button("endButton")->isVisible());
    for (const char* name : {"noHeadDataNotice", "noCupDataNotice", "noWearDataNotice",
                             "noInclinationDataNotice", "noAnteversionDataNotice"})
        QVERIFY2(!main.label(name)->isVisible(), name);
    for (const char* name :
         {"patientValue", "sideValue", "radiographCountValue", "observationMonthsValue"})
        QVERIFY2(main.label(name)->text().isEmpty(), name);
    // A null file is the session's state until a first load, and the empty value labels above go
    // with it.
    QCOMPARE(main.session().file(), nullptr);
}

void MainWindowStartTest::isAFixedWindowWithoutCloseButton() {
    TemporaryPlaces temporary;
    WindowUnderTest main(temporary.places);
    QCOMPARE(main.window->windowTitle(), QStringLiteral("OSKAPLOT 2001 - MAIN WINDOW"));
    QCOMPARE(main.window->size(), twipsSize(10080, 6360));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(main.window->minimumSize(), main.window->maximumSize());
    const Qt::WindowFlags flags = main.window->windowFlags();
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
}

// Every caption must fit the rectangle its label has, also in the larger captions after a load.
void MainWindowStartTest::noCaptionIsCutOff() {
    TemporaryPlaces temporary;
    WindowUnderTest main(temporary.places);
    QVERIFY(main.load(QStringLiteral(OSKAPLOT_EXAMPLES_DIR), QStringLiteral("P3.dat")));
    const QList<QLabel*> labels = main.window->findChildren<QLabel*>();
    // A lower bound, so that the loop cannot pass merely because the search found few labels or
    // none.
    QVERIFY(labels.size() >= 32);
    for (const QLabel* label : labels) {
        if (label->text().isEmpty()) continue;
        // The size hint is the room the text needs in the label's current font, so the check
        // follows the font in use on the machine running the test.
        const QSize needed = label->sizeHint();
        // The height may be short by one pixel, the width by none: a label 20 pixels high passes
        // with a hint of 21 but not with one of 22.
        QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height() + 1,
                 qPrintable(label->objectName() + ": " + label->text()));
        // geometry() is in the coordinates of the label's parent, which match the window's rect
        // for a label placed directly on the window.
        QVERIFY2(main.window->rect().contains(label->geometry()), qPrintable(label->objectName()));
    }
}

void MainWindowStartTest::endSavesTheBrowsedDirectory_data() {
    QTest::addColumn<QByteArray>("name");  // the browsed directory's name in bytes
    QTest::addRow("plain name") << QByteArray("data");
    // Saved and opened again by its bytes, not by a re-encoded display form.
    QTest::addRow("Windows-1252 name") << QByteArray("M\xFCller");
}

void MainWindowStartTest::endSavesTheBrowsedDirectory() {
    QFETCH(QByteArray, name);
    TemporaryPlaces temporary;
    // Joined as bytes and never turned into a QString: the lone byte 0xFC is not valid UTF-8, and
    // a round trip through text could change it.
    const QByteArray directory = QFile::encodeName(temporary.root.path()) + '/' + name;
    std::filesystem::create_directory(directory.toStdString());
    {
        // The inner block destroys the first window before the file is read and the second window
        // starts.
        WindowUnderTest main(temporary.places);
        QVERIFY(main.directoryList()->setDirectory(directory));
        main.button("endButton")->click();
        QCOMPARE(main.quitCalls, 1);
        QVERIFY(main.messages.isEmpty());
    }
    QCOMPARE(readFile(temporary.path("program") + "/OSKAPLOT.INI"), '"' + directory + "\"\r\n");
    WindowUnderTest again(temporary.places);
    // Compares directory(), the bytes, and not path(), the text, because only the bytes can prove
    // that the name came back unchanged.
    QCOMPARE(again.directoryList()->directory(), directory);
    std::filesystem::remove(directory.toStdString());  // QTemporaryDir cannot name it
}

void MainWindowStartTest::
    endSavesInTheConfigurationDirectoryWhenTheProgramDirectoryIsNotWritable() {
    TemporaryPlaces temporary;
    temporary.places.programDirectory = temporary.path("missing") + '/';
    // The test does not create "sub", so END has to make the directory before it can write the
    // file there.
    temporary.places.configDirectory = temporary.path("config") + "/sub";
    {
        WindowUnderTest main(temporary.places);
        main.directoryList()->setPath(temporary.path("data"));
        main.button("endButton")->click();
        QCOMPARE(main.quitCalls, 1);
    }
    QCOMPARE(readFile(temporary.places.configDirectory + "/OSKAPLOT.INI"),
             '"' + temporary.path("data").toUtf8() + "\"\r\n");
    WindowUnderTest again(temporary.places);
    QCOMPARE(again.directoryList()->path(), temporary.path("data"));
}

void MainWindowStartTest::endWarnsWhenTheFileCannotBeWritten_data() {
    QTest::addColumn<bool>("diskFull");
    QTest::addRow("its directory cannot be created") << false;
    // Not one byte fits, as on a full disk: the short line fails only at the flush or close.
    QTest::addRow("no room for the line") << true;
}

void MainWindowStartTest::endWarnsWhenTheFileCannotBeWritten() {
    QFETCH(bool, diskFull);
    TemporaryPlaces temporary;
    // The file that END will fail to write; the warning must name exactly this path.
    QString settingsFile;
    // A valid earlier line, so the window starts on "data". Browsing to "work" afterwards gives
    // END a different line to write, and a lost or altered file would be noticed.
    const QByteArray earlier = "\"" + temporary.path("data").toUtf8() + "\"\r\n";
    if (diskFull) {
        settingsFile = temporary.path("program") + "/OSKAPLOT.INI";
        writeFile(settingsFile, earlier);
    } else {
        temporary.places.programDirectory = temporary.path("missing") + '/';
        // A file where the configuration directory should be: nothing can be created there.
        writeFile(temporary.path("blocker"), "x");
        // A directory below a regular file cannot be created whatever the permissions are, so this
        // also fails for a test run as root.
        temporary.places.configDirectory = temporary.path("blocker") + "/oskaplot";
        settingsFile = temporary.places.configDirectory + "/OSKAPLOT.INI";
    }
    WindowUnderTest main(temporary.places);
    main.directoryList()->setPath(temporary.path("work"));
    rlimit previous{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    if (diskFull) {
        // Exceeding the file size limit raises SIGXFSZ, which ends the process by default.
        // Ignored, it lets the write fail with an error that the program can report.
        signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit drops to 0. The hard limit keeps its value, as a process without
        // privileges could not raise it again and the restore below would fail.
        const rlimit none{0, previous.rlim_max};
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &none), 0);
    }
    main.button("endButton")->click();
    // Restored before the first check, because a failing check returns at once and would leave the
    // whole process unable to write to files.
    setrlimit(RLIMIT_FSIZE, &previous);
    QCOMPARE(main.messages.size(), 1);
    QCOMPARE(main.messages[0].icon, QMessageBox::Warning);
    QVERIFY2(main.messages[0].text.contains(settingsFile), qPrintable(main.messages[0].text));
    // The warning does not hold up the end of the program: END still quits, once.
    QCOMPARE(main.quitCalls, 1);
    // A failed save must leave the earlier line whole, not an empty or shortened file.
    if (diskFull) QCOMPARE(readFile(settingsFile), earlier);
}

void MainWindowStartTest::closingTheWindowActsAsEnd() {
    TemporaryPlaces temporary;
    WindowUnderTest main(temporary.places);
    main.directoryList()->setPath(temporary.path("data"));
    // close() returns true only if the window accepted the close event, so the window may not
    // refuse it in favour of the END button.
    QVERIFY(main.window->close());
    QCOMPARE(main.quitCalls, 1);
    QCOMPARE(readFile(temporary.path("program") + "/OSKAPLOT.INI"),
             '"' + temporary.path("data").toUtf8() + "\"\r\n");
}

// Runs the private slots in the order of their declaration, calling each once per row of the _data
// slot of the same name. The moc file is included below because a class with Q_OBJECT is defined
// in this source file.
QTEST_MAIN(MainWindowStartTest)
#include "main_window_start_test.moc"
