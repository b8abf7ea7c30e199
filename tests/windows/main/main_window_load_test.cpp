// Loading from the file list and what the window shows of the outcome; the view buttons.
#include <QTest>

#include "core/views/graphics/graph_content.h"
#include "main_window_fixture.h"
#include "windows/main/view_context_values.h"

using namespace oskaplot;
using namespace oskaplot::testing;

namespace {

const QString kExamples = QStringLiteral(OSKAPLOT_EXAMPLES_DIR);
// The macro must expand to a string literal, since "/load" is joined to it by the preprocessor's
// literal concatenation.
const QString kLoadFixtures = QStringLiteral(OSKAPLOT_TEST_DATA "/load");

// The answers come in the order head, cup, wear, inclination, anteversion, and the "notices"
// column of showsTheLoadedFile_data must keep that same order. isVisible() also needs the window
// itself on screen: with a hidden window the list is five times false.
QList<bool> noticesShown(const WindowUnderTest& main) {
    QList<bool> shown;
    for (const char* name : {"noHeadDataNotice", "noCupDataNotice", "noWearDataNotice",
                             "noInclinationDataNotice", "noAnteversionDataNotice"})
        shown << main.label(name)->isVisible();
    return shown;
}

// Asks for the four view buttons as one. If three show and one is hidden, all ends false and any
// ends true, and qFatal aborts the test program. So a false result means that none of the four
// shows, which the tests of refused files rely on.
bool viewButtonsVisible(const WindowUnderTest& main) {
    bool all = true, any = false;
    for (const char* name :
         {"graphicsButton", "pathButton", "tableButton", "comparabilityButton"}) {
        all = all && main.button(name)->isVisible();
        any = any || main.button(name)->isVisible();
    }
    if (all != any) qFatal("the view buttons disagree");
    return all;
}

// Patient, side, radiograph count and period.
bool informationPanelEmpty(const WindowUnderTest& main) {
    // The first caption with text settles it, so true means that the four are empty together.
    for (const char* name :
         {"patientValue", "sideValue", "radiographCountValue", "observationMonthsValue"})
        if (!main.label(name)->text().isEmpty()) return false;
    return true;
}

// A view window that records the context it was opened with.
struct OpenedViews {
    // The two lists grow together: contexts[i] is what windows[i] was opened with.
    QList<ViewContext> contexts;
    QList<QWidget*> windows;
    // The returned function keeps a pointer to this object, so the object must stay in place and
    // outlive the window that calls it. The tests declare it before the WindowUnderTest, which is
    // therefore destroyed first.
    ViewFactory factory() {
        return [this](const ViewContext& context) {
            // The list holds a copy of the context, so a test can read its data and call its
            // callbacks long after the factory has returned.
            contexts << context;
            windows << new QWidget;
            return windows.last();
        };
    }
    // The windows are made without a parent and belong to this struct. Nothing else may delete
    // them, or they would be deleted twice.
    ~OpenedViews() { qDeleteAll(windows); }
};

}  // namespace

// The tests build their own WindowUnderTest as a local, because some need view factories or a
// fixed date that must be passed at construction. What they share is temporary_, made anew by
// init.
class MainWindowLoadTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // files or settings kept by the one before.
    void init() { temporary_ = std::make_unique<TemporaryPlaces>(); }
    // The window of a test is a local and is gone by now, also when a failed check returned early,
    // so the places outlive the window that uses them.
    void cleanup() { temporary_.reset(); }
    void showsTheLoadedFile_data();
    void showsTheLoadedFile();
    void dateNoticesForUnlikelyDates_data();
    void dateNoticesForUnlikelyDates();
    void longNameKeepsClearOfTheSettings();
    void overflowIsRefusedWithItsMessage();
    void malformedFileIsRefusedNamingIt();
    void viewButtonOpensItsViewAndComesBack();
    void viewButtonGivesItsViewTheEvaluation_data();
    void viewButtonGivesItsViewTheEvaluation();
    void marksOfAViewReachTheNextViewUntilALoad();
    void scaleFactorTypedBeforeTheClickCounts();

private:
    std::unique_ptr<TemporaryPlaces> temporary_;
};

// Captions worked out from the example files by hand: the period is the day count of the last
// date minus the first (365-day years, month starts without leap days) times 12 / 365.
void MainWindowLoadTest::showsTheLoadedFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("patient");
    QTest::addColumn<QString>("side");
    // The expected number captions begin with a space, and QCOMPARE compares the whole string:
    // "12" without it would fail.
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("months");
    // One flag for each missing-data notice, in the order noticesShown gives them.
    QTest::addColumn<QList<bool>>("notices");
    QTest::addRow("P1, out of date order")
        << "P1.dat"
        << "Mustermann Erika 03.07.1938"
        << "right"
        << " 12"
        << " 75" << QList<bool>{false, false, false, false, false};
    QTest::addRow("P2, no wear, no inclination")
        << "P2.dat"
        << "Beispiel Hans 21.11.1950"
        << "left"
        << " 8"
        << " 65" << QList<bool>{false, false, true, true, false};
    // Missing angles count twice, as inclination and as anteversion, so with the missing head data
    // this row expects three notices.
    QTest::addRow("P3, no head, no angles") << "P3.dat"
                                            << "Probe Anna 08.02.1946"
                                            << "right"
                                            << " 6"
                                            << " 44" << QList<bool>{true, false, false, true, true};
    // The escapes stand for letters outside ASCII, so the row fails if the bytes of the data file
    // are decoded with the wrong character set.
    QTest::addRow("P4, Windows-1252 name")
        << "P4.dat" << QString::fromUtf8("M\u00fcller-Wei\u00df J\u00fcrgen 17.09.1941") << "left"
        << " 5"
        << " 33" << QList<bool>{false, false, false, false, false};
}

void MainWindowLoadTest::showsTheLoadedFile() {
    QFETCH(QString, file);
    QFETCH(QString, patient);
    QFETCH(QString, side);
    QFETCH(QString, count);
    QFETCH(QString, months);
    QFETCH(QList<bool>, notices);
    WindowUnderTest main(temporary_->places);
    // A file with every notice first, so stale notices would show.
    QVERIFY(main.load(kExamples, QStringLiteral("P3.dat")));
    QVERIFY(main.clickFile(file));
    QVERIFY(main.messages.isEmpty());
    QCOMPARE(main.label("patientValue")->text(), patient);
    QCOMPARE(main.label("sideValue")->text(), side);
    QCOMPARE(main.label("radiographCountValue")->text(), count);
    QCOMPARE(main.label("observationMonthsValue")->text(), months);
    QCOMPARE(noticesShown(main), notices);
    const char* const noticeCaptions[][2] = {
        {"noHeadDataNotice", "NO HEAD-DATA IN INPUTFILE"},
        {"noCupDataNotice", "NO CUP-DATA IN INPUTFILE"},
        {"noWearDataNotice", "NO WEAR-DATA IN INPUTFILE"},
        {"noInclinationDataNotice", "NO INCLINATION-DATA IN INPUTFILE"},
        {"noAnteversionDataNotice", "NO ANTEVERSION-DATA IN INPUTFILE"}};
    // The wording is compared just for the notices this row expects to show; the text of a hidden
    // label does not matter.
    for (int i = 0; i < 5; ++i) {
        QLabel* notice = main.label(noticeCaptions[i][0]);
        if (notices[i]) QCOMPARE(notice->text(), QLatin1String(noticeCaptions[i][1]));
    }
    QVERIFY(viewButtonsVisible(main));
    QCOMPARE(main.fileList()->path(), QFileInfo(kExamples).absoluteFilePath());
}

void MainWindowLoadTest::dateNoticesForUnlikelyDates_data() {
    // The directory is a column because the rows take their files from two places, the examples
    // and the load fixtures.
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("early");
    QTest::addColumn<bool>("longObservation");
    QTest::addColumn<QString>("months");
    QTest::addRow("recent dates") << kExamples << "P1.dat" << false << false << " 75";
    // Early dates with a short period: 20 months are far below 40 years, so the two notices are
    // shown to be independent.
    QTest::addRow("dates of 1903 to 1905")
        << kLoadFixtures << "dates_before_1950.dat" << true << false << " 20";
    // 40 years are 480 months; 542 months are about 45 years, so the period is too long though no
    // date lies before 1950.
    QTest::addRow("1955 to 2000") << kLoadFixtures << "observation_over_40_years.dat" << false
                                  << true << " 542";
    // 1172 months are nearly 98 years. Dates from 2000 to 2003 cannot give that, but 1903 to 2001
    // can, which is why both notices are expected here.
    QTest::addRow("2000, 2001 and a six-digit 2003")
        << kLoadFixtures << "six_digit_date_of_2003.dat" << true << true << " 1172";
}

// Each notice in full inside the information panel, clear of the missing-data notices and the
// settings column (the two stack as those do); the period stays as the dates give it.
void MainWindowLoadTest::dateNoticesForUnlikelyDates() {
    QFETCH(QString, directory);
    QFETCH(QString, file);
    QFETCH(bool, early);
    QFETCH(bool, longObservation);
    QFETCH(QString, months);
    WindowUnderTest main(temporary_->places);
    // A file with both notices first, so stale notices would show.
    QVERIFY(main.load(kLoadFixtures, QStringLiteral("six_digit_date_of_2003.dat")));
    QVERIFY(main.load(directory, file));
    QVERIFY(main.messages.isEmpty());
    QVERIFY(viewButtonsVisible(main));
    QCOMPARE(main.label("observationMonthsValue")->text(), months);
    const std::pair<const char*, bool> expected[] = {{"earlyDatesNotice", early},
                                                     {"longObservationNotice", longObservation}};
    // This QRect constructor takes the bottom right corner as a point inside the rectangle. Hence
    // the minus one: the panel ends one pixel column before the x that 8160 twips come to, and on
    // the last pixel row of the window.
    const QRect panel(QPoint(0, 0),
                      QPoint(twipsRect(8160, 0, 0, 0).left() - 1, main.window->height() - 1));
    // The places are taken from hidden notices too, so an overlap is found even when the loaded
    // file shows none of the five.
    QList<QRect> placed;
    for (const char* name : {"noHeadDataNotice", "noCupDataNotice", "noWearDataNotice",
                             "noInclinationDataNotice", "noAnteversionDataNotice"})
        placed << main.label(name)->geometry();
    for (const auto& [name, shown] : expected) {
        QLabel* notice = main.label(name);
        QCOMPARE(notice->isVisible(), shown);
        if (!shown) continue;
        // The first letter of the object name tells the two apart: "earlyDatesNotice" must begin
        // with the 1950 text, "longObservationNotice" with the other.
        QVERIFY(notice->text().startsWith(name[0] == 'e' ? "DATES BEFORE 1950" : "OBSERVATION"));
        // sizeHint() is the room the text needs. If it is larger than the label in either
        // direction, the text would be cut off.
        QVERIFY2(notice->sizeHint().width() <= notice->width() &&
                     notice->sizeHint().height() <= notice->height(),
                 qPrintable(notice->text()));
        QVERIFY(panel.contains(notice->geometry()));
        for (const QRect& other : placed)
            QVERIFY2(!other.intersects(notice->geometry()),
                     qPrintable(QStringLiteral("%1 meets %2,%3 %4x%5")
                                    .arg(name)
                                    .arg(other.x())
                                    .arg(other.y())
                                    .arg(other.width())
                                    .arg(other.height())));
    }
}

void MainWindowLoadTest::longNameKeepsClearOfTheSettings() {
    WindowUnderTest main(temporary_->places);
    QVERIFY(main.load(kLoadFixtures, QStringLiteral("long_patient_name.dat")));
    QLabel* patient = main.label("patientValue");
    // The repeated piece has 23 characters, so ten of them give 230, cut to 183: seven whole
    // pieces and an eighth without its last hyphen. The 17 characters of the ending bring the name
    // to 200.
    const QString name =
        QString(QStringLiteral("Mustermann-L\u00fcdenscheid-")).repeated(10).left(183) +
        QStringLiteral(" Erika 03.07.1938");
    QCOMPARE(name.size(), 200);
    QCOMPARE(patient->toolTip(), name);
    // The caption is shortened with an ellipsis, while the tooltip checked above carries the name
    // in full.
    QVERIFY(patient->text().endsWith(QChar(0x2026)));
    QVERIFY(patient->sizeHint().width() <= patient->width());
    const int settingsLeft = main.label("generalSettingsCaption")->x();
    // right() is the last pixel column inside the label, so strictly less means that the two do
    // not share a column.
    QVERIFY(patient->geometry().right() < settingsLeft);
    for (const char* setting : {"cupGraphBox", "dualCompBox", "timeLimitBox"})
        QVERIFY(!patient->geometry().intersects(main.text(setting)->geometry()));
    QCOMPARE(main.label("sideValue")->text(), QStringLiteral("right"));
    // A short name afterwards has no tooltip left over.
    QVERIFY(main.load(kExamples, QStringLiteral("P1.dat")));
    QVERIFY(patient->toolTip().isEmpty());
}

void MainWindowLoadTest::overflowIsRefusedWithItsMessage() {
    WindowUnderTest main(temporary_->places);
    QVERIFY(main.load(kExamples, QStringLiteral("P1.dat")));
    QVERIFY(viewButtonsVisible(main));
    // Twelve months become 365 days. Loading an example puts the limit back to 60 months, so the
    // typed 12 would be lost if the refused file touched the settings.
    main.typeInto(main.text("timeLimitBox"), QStringLiteral("12"));

    QVERIFY(main.clickFile(QStringLiteral("P5.dat")));
    // The load of P1 left no message, so the one counted here comes from P5.
    QCOMPARE(main.messages.size(), 1);
    const RecordedMessage& box = main.messages[0];
    QCOMPARE(box.title, QStringLiteral("OVERFLOW"));
    QCOMPARE(box.text,
             QStringLiteral("More than 30 x-rays. Only splitting of datafile will help."));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!viewButtonsVisible(main));
    // The panel shows nothing of the earlier file beside the refused one's name; the settings
    // stay as the last complete load left them.
    QVERIFY(informationPanelEmpty(main));
    QCOMPARE(main.text("timeLimitBox")->text(), QStringLiteral("12"));
    QCOMPARE(main.settings().timeLimitDays, 365.0f);
}

void MainWindowLoadTest::malformedFileIsRefusedNamingIt() {
    WindowUnderTest main(temporary_->places);
    // A good file goes first so that there are captions and view buttons for the refusal to clear.
    QVERIFY(main.load(kExamples, QStringLiteral("P2.dat")));
    QVERIFY(main.clickFile(QStringLiteral("truncated.dat")));
    QCOMPARE(main.messages.size(), 1);
    QCOMPARE(main.messages[0].icon, QMessageBox::Warning);
    QCOMPARE(main.messages[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!main.messages[0].title.isEmpty());
    QVERIFY2(main.messages[0].text.contains(QStringLiteral("truncated.dat")),
             qPrintable(main.messages[0].text));
    // A file name may hold markup: the message shows it as typed.
    QCOMPARE(main.messages[0].format, Qt::PlainText);
    QVERIFY(!viewButtonsVisible(main));
    QVERIFY(informationPanelEmpty(main));
}

void MainWindowLoadTest::viewButtonOpensItsViewAndComesBack() {
    OpenedViews views;
    ViewFactories factories;
    factories.table = views.factory();
    // The fixed date makes the context's today predictable: 7 March 2024 is expected as
    // "03-07-2024", month first.
    WindowUnderTest main(temporary_->places, factories, QDate(2024, 3, 7));
    QVERIFY(main.load(kExamples, QStringLiteral("P1.dat")));
    main.button("tableButton")->click();
    QCOMPARE(views.contexts.size(), 1);
    // The reference points into the list and would dangle if opening another view made the list
    // grow; this test opens just one.
    const ViewContext& context = views.contexts[0];
    QCOMPARE(context.data.file.dataFilePath, main.session().file()->dataFilePath);
    QCOMPARE(context.today, std::string("03-07-2024"));
    QCOMPARE(context.decimalSeparator, decimalSeparatorOf(QLocale::system()));
    QVERIFY(!main.window->isVisible());
    // The factory makes its widget without showing it, so the main window's code has to do that.
    QVERIFY(views.windows[0]->isVisible());
    QCOMPARE(context.data.analysis.inclination.segmentStart[1], int16_t(1));  // all eight analysed
    context.returnToMain();
    QVERIFY(main.window->isVisible());
}

void MainWindowLoadTest::viewButtonGivesItsViewTheEvaluation_data() {
    QTest::addColumn<QString>("button");
    for (const char* button :
         {"graphicsButton", "pathButton", "tableButton", "comparabilityButton"})
        QTest::addRow("%s", button) << button;
}

// Each view gets the loaded file analysed with the settings in force: every series with its
// segment references, the first radiograph referring to itself.
void MainWindowLoadTest::viewButtonGivesItsViewTheEvaluation() {
    QFETCH(QString, button);
    OpenedViews views;
    const ViewFactory factory = views.factory();
    // The same factory stands in all four places, so whichever button the row names, its view
    // lands in the one list.
    WindowUnderTest main(temporary_->places, {factory, factory, factory, factory});
    QVERIFY(main.load(kExamples, QStringLiteral("P1.dat")));
    // Changes the limit after the load, so that the settings in force differ from those the load
    // put in place.
    main.typeInto(main.text("timeLimitBox"), QStringLiteral("12"));
    main.button(button.toLatin1().constData())->click();
    QCOMPARE(views.contexts.size(), 1);
    const Evaluation& data = views.contexts[0].data;
    QCOMPARE(data.file.radiographCount, main.session().file()->radiographCount);
    QCOMPARE(data.settings, main.settings());
    QCOMPARE(data.settings.timeLimitDays, 365.0f);
    // Index 1 is the first radiograph. The cast gives both sides of QCOMPARE the same type.
    for (Parameter p : kAllParameters)
        QCOMPARE(data.analysis.series(p).segmentStart[1], int16_t(1));
    // The expected flags are worked out afresh from the context's own file and settings, so an
    // analysis kept from before the limit was typed does not match if it excluded other
    // radiographs.
    QCOMPARE(data.analysis.headX.excluded, analyseFile(data.file, data.settings).headX.excluded);
}

// The no-cup-symbol marks a view hands back are the next view's, until a file is loaded.
void MainWindowLoadTest::marksOfAViewReachTheNextViewUntilALoad() {
    OpenedViews views;
    const ViewFactory factory = views.factory();
    WindowUnderTest main(temporary_->places, {factory, factory, factory, factory});
    QVERIFY(main.load(kExamples, QStringLiteral("P1.dat")));
    main.button("tableButton")->click();
    NoCupSymbolMarks marks;
    // One mark set is enough to tell these marks from the default ones that a load restores.
    marks[2] = 1;
    views.contexts[0].changeNoCupSymbolMarks(marks);
    views.contexts[0].returnToMain();
    QCOMPARE(main.session().noCupSymbolMarks(), marks);
    main.button("pathButton")->click();
    QCOMPARE(views.contexts[1].data.noCupSymbol, marks);
    // The file list belongs to the main window, which is hidden while a view is open, so the view
    // goes back before the next file is clicked.
    views.contexts[1].returnToMain();
    QVERIFY(main.clickFile(QStringLiteral("P2.dat")));
    QCOMPARE(main.session().noCupSymbolMarks(), NoCupSymbolMarks{});
}

void MainWindowLoadTest::scaleFactorTypedBeforeTheClickCounts() {
    OpenedViews views;
    ViewFactories factories;
    factories.graphics = views.factory();
    WindowUnderTest main(temporary_->places, factories);
    QVERIFY(main.load(kExamples, QStringLiteral("P1.dat")));
    // Typing alone does not change the setting; Enter or leaving the box does. click() does not
    // move the focus, so the button press itself has to take the number over.
    main.typeInto(main.text("scaleFactorBox"), QStringLiteral("2"));
    main.button("graphicsButton")->click();
    // The setting holds the inverse of what is typed: 1 / 2 = 0.5.
    QCOMPARE(main.settings().inverseScale, 0.5f);
    QCOMPARE(views.contexts.size(), 1);
    // The range is worked out from the data handed to the view, not from the session, so it shows
    // that the factor was in force before the view was opened.
    QCOMPARE(graphRanges(views.contexts[0].data).valueMax, 2.5f);
}

// The macro supplies main() with a QApplication. The .moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MainWindowLoadTest)
#include "main_window_load_test.moc"
