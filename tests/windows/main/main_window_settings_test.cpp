// The settings panel: the rule of each box, the switches, the comp limit, the hover highlight
// and the reset of seven settings at every completed load.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "main_window_fixture.h"

using namespace oskaplot;
using namespace oskaplot::testing;

namespace {

// Reads the palette entry for the role the control itself uses for its background, so the same
// helper serves text boxes and option buttons. It tells the colour set, not the pixels drawn.
QColor backgroundOf(const QWidget* control) {
    return control->palette().color(control->backgroundRole());
}

// Knows only the three boxes of the typed text test. Any other name ends the whole run through
// qFatal, so a new numeric row needs its line here.
float memberOf(const Settings& settings, const QString& control) {
    if (control == "timeLimitBox") return settings.timeLimitDays;
    if (control == "newOriginXBox") return settings.newOriginX;
    if (control == "newOriginYBox") return settings.newOriginY;
    qFatal("no numeric rule");
}

// The switch as its box's text would show it.
QString switchOf(const Settings& s, const QString& control) {
    // cupGraphBox is the case without a test of its own: every name not matched below reads
    // cupPath.
    bool on = s.cupPath;
    if (control == "cupSymbolBox") on = s.cupSymbols;
    if (control == "overlapMapBox") on = s.overlapMap;
    if (control == "dualCompBox") on = s.dualComp;
    if (control == "headGraphBox") on = s.headPath;
    return on ? QStringLiteral("ON") : QStringLiteral("OFF");
}

const QColor kGreen(0x00, 0xFF, 0x00);

}  // namespace

// Every data row gets a new window, so the tests can rely on the start values and no row sees what
// another one changed.
class MainWindowSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        temporary_ = std::make_unique<TemporaryPlaces>();
        main_ = std::make_unique<WindowUnderTest>(temporary_->places);
    }
    void cleanup() {
        // The window goes first, while the places it was made on still exist.
        main_.reset();
        temporary_.reset();
    }
    void typedTextSetsItsMemberAtOnce_data();
    void typedTextSetsItsMemberAtOnce();
    void scaleFactorCountsWhenTheBoxLosesFocus_data();
    void scaleFactorCountsWhenTheBoxLosesFocus();
    void scaleFactorKeepsItsSelectionWhenLeft();
    void clickToggles_data();
    void clickToggles();
    void switchTakesNoTextAndSpaceToggles_data();
    void switchTakesNoTextAndSpaceToggles();
    void optionButtonsChooseTheCompLimit_data();
    void optionButtonsChooseTheCompLimit();
    void hoverHighlightFollowsThePointer();
    void optionButtonsAreHighlightedToo();
    void loadResetsSevenSettingsAndKeepsThreeChoices();

private:
    // Declared before the window, so that implicit destruction, which runs in reverse order, also
    // ends the window first.
    std::unique_ptr<TemporaryPlaces> temporary_;
    std::unique_ptr<WindowUnderTest> main_;
};

void MainWindowSettingsTest::typedTextSetsItsMemberAtOnce_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("expected");
    // A month counts as 365 / 12 days, so 12 months give 365 days.
    QTest::addRow("time limit 12 months") << "timeLimitBox"
                                          << "12" << 365.0f;
    // 0.5 * 365 / 12 = 15.2083333; QCOMPARE compares floats approximately, so the rounded literal
    // is enough.
    QTest::addRow("time limit half a month") << "timeLimitBox"
                                             << "0.5" << 15.2083333f;
    // Unreadable text counts as 0 here, unlike the scale factor, which keeps its previous value.
    QTest::addRow("time limit not a number") << "timeLimitBox"
                                             << "abc" << 0.0f;
    QTest::addRow("origin x") << "newOriginXBox"
                              << "-1.5" << -1.5f;
    // The member is the typed number less 2: 2 gives 0, and 0 in the next row gives -2.
    QTest::addRow("origin y 2 is held as 0") << "newOriginYBox"
                                             << "2" << 0.0f;
    QTest::addRow("origin y 0 is held as -2") << "newOriginYBox"
                                              << "0" << -2.0f;
}

void MainWindowSettingsTest::typedTextSetsItsMemberAtOnce() {
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(float, expected);
    main_->typeInto(main_->text(control.toLatin1().constData()), typed);
    // The box is not left before this comparison, so the value must have arrived with the typing
    // alone.
    QCOMPARE(memberOf(main_->settings(), control), expected);
}

// Typed texts in order, each followed by leaving the box.
void MainWindowSettingsTest::scaleFactorCountsWhenTheBoxLosesFocus_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<float>("expectedInverse");
    QTest::addColumn<QString>("expectedText");
    // The setting holds the inverse of what is typed: 2 becomes 1 / 2 = 0.5.
    QTest::addRow("2") << QStringList{"2"} << 0.5f << "2";
    QTest::addRow("0.5") << QStringList{"0.5"} << 2.0f << "0.5";
    // Leaving after "2" stores 0.5. The "0" has no inverse, so leaving again keeps 0.5 and puts
    // "2" back in the box.
    QTest::addRow("0 keeps the previous") << QStringList{"2", "0"} << 0.5f << "2";
    QTest::addRow("text keeps the previous") << QStringList{"4", "x"} << 0.25f << "4";
    QTest::addRow("empty keeps the start value") << QStringList{""} << 1.0f << "1";
}

void MainWindowSettingsTest::scaleFactorCountsWhenTheBoxLosesFocus() {
    QFETCH(QStringList, typed);
    QFETCH(float, expectedInverse);
    QFETCH(QString, expectedText);
    QLineEdit* scale = main_->text("scaleFactorBox");
    for (const QString& text : typed) {
        // Taken anew for each text, since an earlier text of the same row may already have changed
        // the setting.
        const float before = main_->settings().inverseScale;
        main_->typeInto(scale, text);
        QCOMPARE(main_->settings().inverseScale, before);  // not yet: the box still has the focus
        WindowUnderTest::leave(scale);
    }
    QCOMPARE(main_->settings().inverseScale, expectedInverse);
    QCOMPARE(scale->text(), expectedText);
}

// QLineEdit::setText() drops the selection, so a box that rewrote its text on every leaving would
// fail here. The value must still be taken: 1 / 2.5 = 0.4.
void MainWindowSettingsTest::scaleFactorKeepsItsSelectionWhenLeft() {
    QLineEdit* scale = main_->text("scaleFactorBox");
    main_->typeInto(scale, QStringLiteral("2.5"));
    scale->selectAll();
    WindowUnderTest::leave(scale);
    QCOMPARE(scale->selectedText(), QStringLiteral("2.5"));
    QCOMPARE(main_->settings().inverseScale, 0.4f);
}

// Each row name gives the state a new window starts with; the column gives the state after one
// click.
void MainWindowSettingsTest::clickToggles_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("expected");
    QTest::addRow("cup symbol ON") << "cupSymbolBox"
                                   << "OFF";
    QTest::addRow("overlap map OFF") << "overlapMapBox"
                                     << "ON";
    QTest::addRow("dual comp OFF") << "dualCompBox"
                                   << "ON";
    QTest::addRow("head graph ON") << "headGraphBox"
                                   << "OFF";
    QTest::addRow("cup graph ON") << "cupGraphBox"
                                  << "OFF";
}

// Checks the box and the setting together after the first click, so that neither can change
// without the other, then that a second click goes back.
void MainWindowSettingsTest::clickToggles() {
    QFETCH(QString, control);
    QFETCH(QString, expected);
    QLineEdit* box = main_->text(control.toLatin1().constData());
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(box->text(), expected);
    QCOMPARE(switchOf(main_->settings(), control), expected);
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(switchOf(main_->settings(), control),
             expected == "ON" ? QStringLiteral("OFF") : QStringLiteral("ON"));
}

// Keys typed into a switch leave its text and value alone; Space toggles it as a click does.
void MainWindowSettingsTest::switchTakesNoTextAndSpaceToggles_data() {
    // The same rows fit because Space must have the effect of one click from the same start state.
    clickToggles_data();
}

void MainWindowSettingsTest::switchTakesNoTextAndSpaceToggles() {
    QFETCH(QString, control);
    QFETCH(QString, expected);
    QLineEdit* box = main_->text(control.toLatin1().constData());
    const QString before = box->text();
    // Gives Ctrl+V in the loop something to paste; with an empty clipboard a box that accepts
    // pasting would pass unnoticed.
    QGuiApplication::clipboard()->setText(QStringLiteral("ON"));
    box->setFocus();
    // None of these words contains a space, which would toggle the switch.
    for (const char* typed : {"ON", "off", "yes"}) {
        QTest::keyClicks(box, QLatin1String(typed));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(box->text(), before);
    QCOMPARE(switchOf(main_->settings(), control), before);
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(box->text(), expected);
    QCOMPARE(switchOf(main_->settings(), control), expected);
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(box->text(), before);
    QCOMPARE(switchOf(main_->settings(), control), before);
}

// The 3 mm option has no row, because the test uses it as the one that must be unchecked after the
// click.
void MainWindowSettingsTest::optionButtonsChooseTheCompLimit_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("expected");
    QTest::addRow("1 mm") << "compLimit1Option" << 1;
    QTest::addRow("2 mm") << "compLimit2Option" << 2;
    QTest::addRow("4 mm") << "compLimit4Option" << 4;
}

void MainWindowSettingsTest::optionButtonsChooseTheCompLimit() {
    QFETCH(QString, option);
    QFETCH(int, expected);
    // Kept to show that choosing a limit leaves the neighbouring time limit alone.
    const float timeLimit = main_->settings().timeLimitDays;
    auto* button = main_->control<QRadioButton>(option.toLatin1().constData());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isChecked());
    QVERIFY(!main_->control<QRadioButton>("compLimit3Option")->isChecked());
    QCOMPARE(main_->settings().compLimitMm, expected);
    QCOMPARE(main_->settings().timeLimitDays, timeLimit);
}

// The highlight moves when the pointer reaches another box and ends over the bare window, but
// controls that take no highlight leave it where it was.
void MainWindowSettingsTest::hoverHighlightFollowsThePointer() {
    QLineEdit* scale = main_->text("scaleFactorBox");
    QLineEdit* time = main_->text("timeLimitBox");
    WindowUnderTest::moveOver(scale);
    QCOMPARE(backgroundOf(scale), kGreen);
    WindowUnderTest::moveOver(time);
    QCOMPARE(backgroundOf(scale), QColor(Qt::white));
    QCOMPARE(backgroundOf(time), kGreen);
    // The casts give the braced list one element type, without which the loop could not deduce it.
    // The file list is represented by its viewport, the widget that receives its mouse events.
    for (QWidget* other : {static_cast<QWidget*>(main_->label("scaleFactorCaption")),
                           static_cast<QWidget*>(main_->fileList()->viewport()),
                           static_cast<QWidget*>(main_->button("endButton"))}) {
        WindowUnderTest::moveOver(other);
        QCOMPARE(backgroundOf(time), kGreen);
    }
    // Between the information panel and the settings column nothing stands.
    const QPoint surface = twipsRect(6000, 4000, 1, 1).topLeft();
    // Guards the chosen point: if a control were ever placed there, the next check would no longer
    // be about the bare window.
    QVERIFY(!main_->window->childAt(surface));
    WindowUnderTest::moveOver(main_->window.get(), surface);
    QCOMPARE(backgroundOf(time), QColor(Qt::white));
    // Coming back to the box that was highlighted last must highlight it again.
    WindowUnderTest::moveOver(time);
    QCOMPARE(backgroundOf(time), kGreen);
}

void MainWindowSettingsTest::optionButtonsAreHighlightedToo() {
    auto* option = main_->control<QRadioButton>("compLimit2Option");
    WindowUnderTest::moveOver(option);
    QCOMPARE(backgroundOf(option), kGreen);
    // A radio button does not fill its background by default, so without this the green would be
    // in the palette but not on the screen.
    QVERIFY(option->autoFillBackground());
    WindowUnderTest::moveOver(main_->text("cupGraphBox"));
    QCOMPARE(backgroundOf(option), QColor(Qt::white));
    QCOMPARE(backgroundOf(main_->text("cupGraphBox")), kGreen);
}

void MainWindowSettingsTest::loadResetsSevenSettingsAndKeepsThreeChoices() {
    // Everything is first moved away from its start value; otherwise a reset could not be told
    // from a value that was never touched.
    QTest::mouseClick(main_->control<QRadioButton>("compLimit1Option"), Qt::LeftButton);
    for (const char* name :
         {"cupSymbolBox", "overlapMapBox", "dualCompBox", "headGraphBox", "cupGraphBox"})
        QTest::mouseClick(main_->text(name), Qt::LeftButton);
    main_->typeInto(main_->text("scaleFactorBox"), QStringLiteral("2"));
    // The scale factor counts only once its box is left; the other boxes below take their text at
    // once.
    WindowUnderTest::leave(main_->text("scaleFactorBox"));
    main_->typeInto(main_->text("timeLimitBox"), QStringLiteral("12"));
    main_->typeInto(main_->text("newOriginXBox"), QStringLiteral("1"));
    main_->typeInto(main_->text("newOriginYBox"), QStringLiteral("3"));

    QVERIFY(main_->load(QStringLiteral(OSKAPLOT_EXAMPLES_DIR), QStringLiteral("P1.dat")));
    // The clicks turned cup symbol, head graph and cup graph OFF, so their ON shows the reset.
    // Overlap map and dual comp were turned ON, so their ON shows that they were kept.
    const struct {
        const char* name;
        const char* text;
    } texts[] = {{"scaleFactorBox", "1"}, {"timeLimitBox", "60"}, {"cupSymbolBox", "ON"},
                 {"newOriginXBox", "0"},  {"newOriginYBox", "0"}, {"overlapMapBox", "ON"},
                 {"dualCompBox", "ON"},   {"headGraphBox", "ON"}, {"cupGraphBox", "ON"}};
    for (const auto& [name, text] : texts) QCOMPARE(main_->text(name)->text(), QLatin1String(text));
    const Settings& settings = main_->settings();
    QCOMPARE(settings.inverseScale, 1.0f);
    // 60 months * 365 / 12 = 1825 days.
    QCOMPARE(settings.timeLimitDays, 1825.0f);
    QCOMPARE(settings.newOriginX, 0.0f);
    // The box shows 0, which is held as 0 - 2 = -2.
    QCOMPARE(settings.newOriginY, -2.0f);
    QVERIFY(settings.cupSymbols);
    QVERIFY(settings.headPath);
    QVERIFY(settings.cupPath);
    // From here on the kept choices, except for the three switches just above, which belong to the
    // reset: the comp limit clicked at the start, the overlap map and dual comp.
    QCOMPARE(settings.compLimitMm, 1);
    QVERIFY(main_->control<QRadioButton>("compLimit1Option")->isChecked());
    QVERIFY(settings.overlapMap);
    QVERIFY(settings.dualComp);
}

QTEST_MAIN(MainWindowSettingsTest)
#include "main_window_settings_test.moc"
