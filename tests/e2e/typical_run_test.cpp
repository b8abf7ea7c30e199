// The program as a user runs it: a saved data directory, a click on P1.dat, each view opened and
// left again, the table printed and written, END. Every control is reached by its name and
// clicked with the mouse; every view is the real one.
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>

#include "core/views/path/path_tables.h"
#include "core/views/table/table_content.h"
#include "tests/e2e/e2e_support.h"
#include "ui/picture_box.h"
#include "windows/main/view_context_values.h"
#include "windows/table/table_drawing.h"

namespace oskaplot::testing {

namespace {

// Fixed, so the run doesn't depend on the calendar. The window under test and the expected table
// must get the same date, because the printed table is compared pixel by pixel.
const QDate kToday(2024, 3, 7);

// A fresh surface like `shown` (size, colours, font) on which a test prints the expected lines.
std::unique_ptr<ImageCanvas> replicaOf(const ImageCanvas& shown) {
    auto replica = std::make_unique<ImageCanvas>();
    replica->setForeground(shown.foreground());
    replica->setBackground(shown.background());
    replica->setFont(shown.font());
    // The size is taken from the shown image because two images of different size compare unequal
    // whatever is printed on them.
    replica->resize(shown.image().size());
    return replica;
}

// Resolves symbolic links, so two spellings of one directory compare equal. The path must exist: a
// missing one gives an empty string, and two missing ones would match.
QString canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

}  // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each test or
// data row; the helpers stay out of that section so they aren't run as tests. A failed QVERIFY or
// QCOMPARE returns from the helper alone, so the tests ask currentTestFailed() after a helper
// before going on.
class TypicalRunTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typicalRun();
    void everyViewReturnsToTheMainWindow_data();
    void everyViewReturnsToTheMainWindow();

private:
    void loadFirstExample();
    QWidget* openView(const char* button, const char* caption);
    void leaveView(QWidget* view, const char* returnButton, bool byClosing);
    void checkPrintedTable(QWidget* view);
    void checkTableFileAsTheBatchToolWritesIt();
    void checkHeadTable(QWidget* view);
    // The expected tables take the separator of the system locale instead of a fixed one, so the
    // comparison isn't tied to a single locale.
    char decimalSeparator() const { return decimalSeparatorOf(QLocale::system()); }

    // Declared before main_, so member destruction too takes the window down first and the
    // temporary directories after it, the order cleanup() uses.
    std::unique_ptr<TemporaryPlaces> places_;
    QString dataDirectory_;
    std::unique_ptr<WindowUnderTest> main_;
};

void TypicalRunTest::init() {
    places_ = std::make_unique<TemporaryPlaces>();
    QVERIFY(places_->root.isValid());
    dataDirectory_ = places_->path("data") + QStringLiteral("/examples");
    // The run writes P1.tab beside P1.dat, so it works on a copy and leaves the shipped examples
    // unchanged.
    QVERIFY(copyFiles(QStringLiteral(OSKAPLOT_EXAMPLES_DIR), dataDirectory_));
    // Must be written before the window is built, since loadFirstExample() expects the saved
    // directory to be listed already. The file name is appended without a separator, so
    // programDirectory has to end with one.
    writeFile(places_->places.programDirectory + QStringLiteral("OSKAPLOT.INI"),
              settingsLine(dataDirectory_));
    main_ = std::make_unique<WindowUnderTest>(places_->places, allViewFactories(), kToday);
    QVERIFY(QTest::qWaitForWindowExposed(main_->window.get()));
}

void TypicalRunTest::cleanup() {
    // main_ is still null if init() failed before building the window. A test that stopped half
    // way may have left a view open, which is deleted ahead of the main window.
    if (main_) {
        for (QWidget* view : visibleViews(main_->window.get())) delete view;
    }
    main_.reset();
    places_.reset();
}

void TypicalRunTest::loadFirstExample() {
    // The saved directory, not the shipped examples the places also name, is listed.
    QCOMPARE(canonical(main_->fileList()->path()), canonical(dataDirectory_));
    QVERIFY(main_->clickFile(QStringLiteral("P1.dat")));
    QVERIFY2(main_->messages.isEmpty(), qPrintable(main_->messages.value(0).text));
    QCOMPARE(main_->label("patientValue")->text(), QStringLiteral("Mustermann Erika 03.07.1938"));
    QCOMPARE(main_->label("sideValue")->text(), QStringLiteral("right"));
    QCOMPARE(main_->label("radiographCountValue")->text(), QStringLiteral(" 12"));
    // The expected number comes from the loaded session, and the check above zero keeps an empty
    // observation period from passing. With 24 months the label must read " 24", leading space
    // included.
    const int months = main_->session().file()->observationMonths;
    QVERIFY(months > 0);
    QCOMPARE(main_->label("observationMonthsValue")->text(), QStringLiteral(" %1").arg(months));
    QCOMPARE(main_->text("scaleFactorBox")->text(), QStringLiteral("1"));
    for (const char* name : {"graphicsButton", "pathButton", "tableButton", "comparabilityButton"})
        QVERIFY2(main_->button(name)->isVisible(), name);
}

// Clicks a view button of the main window; the main window hides and the view is the one
// window shown.
QWidget* TypicalRunTest::openView(const char* button, const char* caption) {
    // Reports failure as nullptr because QVERIFY expands to a plain return and can't be used in a
    // function with a result; the caller verifies the pointer.
    QPushButton* viewButton = main_->button(button);
    if (viewButton->text() != QLatin1String(caption)) return nullptr;
    clickOn(viewButton);
    // Read straight after the click without waiting, so the view has to open, and the main window
    // hide, within the click itself.
    const QList<QWidget*> views = visibleViews(main_->window.get());
    if (views.size() != 1 || main_->window->isVisible()) return nullptr;
    if (!QTest::qWaitForWindowExposed(views.front())) return nullptr;
    return views.front();
}

// Leaves a view by its return button or by the window system's close: either way the view is
// destroyed and the main window comes back.
void TypicalRunTest::leaveView(QWidget* view, const char* returnButton, bool byClosing) {
    // Becomes null when the view is destroyed, which the raw pointer can't show. The caller must
    // not use its own pointer to the view after this call.
    QPointer<QWidget> guard(view);
    if (byClosing) {
        view->close();
    } else {
        auto* button = view->findChild<QPushButton*>(QLatin1String(returnButton));
        QVERIFY(button);
        clickOn(button);
    }
    QVERIFY(main_->window->isVisible());
    // Destruction may be deferred to the event loop, so this polls while events are processed,
    // whereas the main window must be back at once.
    QTRY_VERIFY(guard.isNull());
    QVERIFY(visibleViews(main_->window.get()).isEmpty());
}

// The surface shows exactly the lines of the table, header and one row per radiograph.
void TypicalRunTest::checkPrintedTable(QWidget* view) {
    auto* surface = view->findChild<PictureBox*>(QStringLiteral("tableSurface"));
    QVERIFY(surface);
    const std::vector<PrintLine> lines =
        printedTable(main_->session().evaluation(), decimalSeparator(), dateText(kToday));
    // Nine heading lines, then one row for each of the 12 radiographs. This check and the list
    // count below keep the index 9 + i in range: the last row is 9 + 11 = 20 of 21 lines.
    QCOMPARE(lines.size(), std::size_t{9 + 12});
    QCOMPARE(plainText(lines.front()),
             std::string(" PATIENT: Mustermann Erika 03.07.1938 / SIDE OF REPLACEMENT: right"));

    // Each row starts with the months its list item names.
    auto* list = view->findChild<QListWidget*>(QStringLiteral("noCupSymbolList"));
    QVERIFY(list);
    QCOMPARE(list->count(), 12);
    for (int i = 0; i < list->count(); ++i) {
        // Takes the second field between single spaces: " 24 x" splits into "", "24" and "x", so
        // the row must start with "  24 ". The closing space keeps 2 from matching a row for 24.
        const QString months = list->item(i)->text().section(QLatin1Char(' '), 1, 1);
        const QString row = QString::fromStdString(plainText(lines[9 + std::size_t(i)]));
        QVERIFY2(row.startsWith(QStringLiteral("  %1 ").arg(months)), qPrintable(row));
    }

    const ImageCanvas& shown = surface->imageCanvas();
    // Rules out a blank surface before the comparison, so two empty images can't count as a match.
    QVERIFY(hasInk(shown.image()));
    std::unique_ptr<ImageCanvas> expected = replicaOf(shown);
    printTableText(*expected, lines);
    QVERIFY(expected->image() == shown.image());
}

// Call after the write button was clicked: it compares the P1.tab the window left in the data
// directory with the one the tool makes from the same P1.dat.
void TypicalRunTest::checkTableFileAsTheBatchToolWritesIt() {
    // A separate output directory keeps the tool from overwriting the very file it is compared
    // with.
    const QString toolOutput = places_->path("work");
    QProcess tool;
    tool.start(QStringLiteral(OSKAPLOT_TABLE_TOOL),
               {QStringLiteral("--output-dir"), toolOutput,
                QDir(dataDirectory_).filePath(QStringLiteral("P1.dat"))});
    // Also false when the tool could not be started, not just after 60 seconds. The exit code
    // below means something only after a normal exit, hence both conditions.
    QVERIFY(tool.waitForFinished(60000));
    QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
             tool.readAllStandardError().constData());
    const QByteArray written = readFile(QDir(dataDirectory_).filePath(QStringLiteral("P1.tab")));
    // Checks the start of the window's file on its own first, so two missing or empty files can't
    // pass as equal.
    QVERIFY(written.startsWith("Mustermann Erika 03.07.1938 / side of replacement: right\r\n"));
    QCOMPARE(written, readFile(QDir(toolOutput).filePath(QStringLiteral("P1.tab"))));
}

// The HEAD button prints the head table's rows into the table picture.
void TypicalRunTest::checkHeadTable(QWidget* view) {
    auto* head = view->findChild<QPushButton*>(QStringLiteral("headButton"));
    auto* picture = view->findChild<PictureBox*>(QStringLiteral("tablePicture"));
    QVERIFY(head && picture);
    QCOMPARE(head->text(), QStringLiteral("HEAD"));
    clickOn(head);
    // Unlike the full table, these are rows without heading lines, so the count is exactly the 12
    // radiographs.
    const std::vector<PrintLine> rows =
        pathTableRows(main_->session().evaluation(), PathTable::Head, decimalSeparator());
    QCOMPARE(rows.size(), std::size_t{12});
    const ImageCanvas& shown = picture->imageCanvas();
    QVERIFY(hasInk(shown.image()));
    std::unique_ptr<ImageCanvas> expected = replicaOf(shown);
    for (const PrintLine& row : rows) expected->printLine(row);
    QVERIFY(expected->image() == shown.image());
}

void TypicalRunTest::typicalRun() {
    loadFirstExample();
    if (QTest::currentTestFailed()) return;

    QWidget* table = openView("tableButton", "SHOW TABLE");
    QVERIFY(table);
    QCOMPARE(table->windowTitle(), QStringLiteral("OSKAPLOT 2001 - TABLE"));
    checkPrintedTable(table);
    if (QTest::currentTestFailed()) return;
    auto* writeButton = table->findChild<QPushButton*>(QStringLiteral("writeFileButton"));
    QVERIFY(writeButton);
    QCOMPARE(writeButton->text(), QStringLiteral("WRITE FILE ( *.TAB)"));
    clickOn(writeButton);
    checkTableFileAsTheBatchToolWritesIt();
    if (QTest::currentTestFailed()) return;
    leaveView(table, "returnButton", false);
    if (QTest::currentTestFailed()) return;

    QWidget* graphics = openView("graphicsButton", "GRAPHICS");
    QVERIFY(graphics);
    leaveView(graphics, "returnButton", false);
    if (QTest::currentTestFailed()) return;

    QWidget* path = openView("pathButton", "KINEPLOT");
    QVERIFY(path);
    checkHeadTable(path);
    if (QTest::currentTestFailed()) return;
    // This view is closed through the window system while the others use their return button, so
    // one run covers both ways out. The button name isn't used here.
    leaveView(path, "returnButton", true);
    if (QTest::currentTestFailed()) return;

    QWidget* comparability = openView("comparabilityButton", "COMP-ANALYSIS");
    QVERIFY(comparability);
    leaveView(comparability, "returnButton", false);
    if (QTest::currentTestFailed()) return;

    clickOn(main_->button("endButton"));
    // The quit request is counted and the test keeps running, so the settings file can be
    // inspected afterwards.
    QCOMPARE(main_->quitCalls, 1);
    QVERIFY(main_->messages.isEmpty());
    // The file must hold the path exactly as the list spells it. The next check uses canonical
    // paths, because that spelling may differ from dataDirectory_ while naming the same directory.
    QCOMPARE(readFile(places_->places.programDirectory + QStringLiteral("OSKAPLOT.INI")),
             settingsLine(main_->fileList()->path()));
    QCOMPARE(canonical(main_->fileList()->path()), canonical(dataDirectory_));
}

// Fills the table for the test of the same name: four views times two ways of leaving, eight rows.
// The values of a row must follow the column order, and QFETCH finds them by these column names.
void TypicalRunTest::everyViewReturnsToTheMainWindow_data() {
    QTest::addColumn<QString>("viewButton");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("returnButton");
    QTest::addColumn<QStringList>("drawnPictures");
    const QStringList graphs{"xMigrationGraph", "yMigrationGraph", "cupAngleGraph", "wearGraph"};
    const QStringList comparability{"headerSurface", "yLinesPlot", "xLinesPlot"};
    // An empty returnButton is the signal for closing: the test passes returnButton.isEmpty() to
    // leaveView() as byClosing.
    for (bool byClosing : {false, true}) {
        const char* how = byClosing ? "closed" : "return button";
        QTest::addRow("graphics, %s", how)
            << "graphicsButton"
            << "GRAPHICS" << (byClosing ? "" : "returnButton") << graphs;
        QTest::addRow("kineplot, %s", how)
            << "pathButton"
            << "KINEPLOT" << (byClosing ? "" : "returnButton") << QStringList{"plotPicture"};
        QTest::addRow("table, %s", how)
            << "tableButton"
            << "SHOW TABLE" << (byClosing ? "" : "returnButton") << QStringList{"tableSurface"};
        QTest::addRow("comparability, %s", how)
            << "comparabilityButton"
            << "COMP-ANALYSIS" << (byClosing ? "" : "returnButton") << comparability;
    }
}

// Each view draws itself when shown and gives the main window back, twice in a row.
void TypicalRunTest::everyViewReturnsToTheMainWindow() {
    QFETCH(QString, viewButton);
    QFETCH(QString, caption);
    QFETCH(QString, returnButton);
    QFETCH(QStringList, drawnPictures);
    loadFirstExample();
    if (QTest::currentTestFailed()) return;
    // The second round catches a view that opens or draws correctly just once, for instance
    // because leaving it didn't restore the main window fully.
    for (int round = 0; round < 2; ++round) {
        QWidget* view = openView(qPrintable(viewButton), qPrintable(caption));
        QVERIFY(view);
        for (const QString& name : drawnPictures) {
            auto* picture = view->findChild<PictureBox*>(name);
            QVERIFY2(picture, qPrintable(name));
            QVERIFY2(hasInk(picture->imageCanvas().image()), qPrintable(name));
        }
        leaveView(view, qPrintable(returnButton), returnButton.isEmpty());
        if (QTest::currentTestFailed()) return;
    }
    QVERIFY(main_->messages.isEmpty());
    // Leaving a view, even by closing its window, must not count as ending the program.
    QCOMPARE(main_->quitCalls, 0);
}

}  // namespace oskaplot::testing

// The test class is defined in this source file, so the generated moc code has to be included
// after it for its slots to be found and linked.
QTEST_MAIN(oskaplot::testing::TypicalRunTest)
#include "typical_run_test.moc"
