// The main window by keyboard: the highlighted file is the loaded one whatever key moved the
// highlight, Enter loads and moves into a directory, type-ahead in both lists, Tab in the order
// of the window's columns, Enter and Space press the buttons.
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include "main_window_fixture.h"

using namespace oskaplot;
using namespace oskaplot::testing;

namespace {

const QString kExamples = QStringLiteral(OSKAPLOT_EXAMPLES_DIR);

// The patient shown for each example that loads, as the load shows it.
QString loadedPatient(const WindowUnderTest& main) {
    return main.label("patientValue")->text();
}

}  // namespace

class MainWindowKeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        temporary_ = std::make_unique<TemporaryPlaces>();
        main_ = std::make_unique<WindowUnderTest>(temporary_->places);
        main_->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main_->window.get()));
    }
    void cleanup() {
        main_.reset();
        temporary_.reset();
    }
    void keysThatMoveTheHighlightLoadItsFile_data();
    void keysThatMoveTheHighlightLoadItsFile();
    void highlightedRefusedFileLeavesNoViewOpen();
    void enterLoadsAgain();
    void rightClickKeepsTheHighlightOnTheLoadedFile();
    void focusAloneLoadsNothing();
    void directoryTypeAheadAndEnter();
    void tabFollowsTheColumns();
    void tabShowsTheSwitchItReaches();
    void enterTakesTheScaleFactor();
    void enterAndSpacePressAButton_data();
    void enterAndSpacePressAButton();

private:
    FileList* examplesList() {
        main_->directoryList()->setPath(kExamples);
        FileList* list = main_->fileList();
        list->setFocus();
        return list;
    }
    std::unique_ptr<TemporaryPlaces> temporary_;
    std::unique_ptr<WindowUnderTest> main_;
};

void MainWindowKeyboardTest::keysThatMoveTheHighlightLoadItsFile_data() {
    QTest::addColumn<QString>("keys");  // typed text, or one of the named keys
    QTest::addColumn<QString>("loaded");
    QTest::addRow("arrow down") << "Down"
                                << "P2.dat";
    QTest::addRow("two arrows down, one up") << "Down Down Up"
                                             << "P2.dat";
    QTest::addRow("type-ahead") << "p3"
                                << "P3.dat";
    QTest::addRow("type-ahead, another start") << "P4"
                                               << "P4.dat";
    QTest::addRow("end, then up") << "End Up Up"
                                  << "P4.dat";
}

void MainWindowKeyboardTest::keysThatMoveTheHighlightLoadItsFile() {
    QFETCH(QString, keys);
    QFETCH(QString, loaded);
    FileList* list = examplesList();
    QVERIFY(main_->clickFile(QStringLiteral("P1.dat")));
    const std::pair<const char*, Qt::Key> named[] = {
        {"Down", Qt::Key_Down}, {"Up", Qt::Key_Up}, {"End", Qt::Key_End}};
    for (const QString& key : keys.split(QLatin1Char(' '))) {
        const auto found = std::find_if(std::begin(named), std::end(named), [&](const auto& n) {
            return key == QLatin1String(n.first);
        });
        if (found != std::end(named))
            QTest::keyClick(list, found->second);
        else
            QTest::keyClicks(list, key);
    }
    QCOMPARE(list->fileName(), loaded);
    QVERIFY(main_->session().file());
    QCOMPARE(QString::fromStdString(main_->session().file()->dataFilePath),
             QDir(kExamples).filePath(loaded));
    QVERIFY(main_->button("graphicsButton")->isVisibleTo(main_->window.get()));
}

// A refused file highlighted by a key is refused as a click refuses it: its message, the panel
// cleared and no view button, so no view shows the file loaded before.
void MainWindowKeyboardTest::highlightedRefusedFileLeavesNoViewOpen() {
    FileList* list = examplesList();
    QVERIFY(main_->clickFile(QStringLiteral("P4.dat")));
    QVERIFY(!loadedPatient(*main_).isEmpty());
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->fileName(), QStringLiteral("P5.dat"));
    QCOMPARE(main_->messages.size(), 1);
    QCOMPARE(main_->messages.front().title, QStringLiteral("OVERFLOW"));
    QVERIFY(loadedPatient(*main_).isEmpty());
    QVERIFY(!main_->button("graphicsButton")->isVisibleTo(main_->window.get()));
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(main_->messages.size(), 1);
    QVERIFY(!loadedPatient(*main_).isEmpty());
    QVERIFY(main_->button("graphicsButton")->isVisibleTo(main_->window.get()));
}

// Enter loads the highlighted file once more: the settings a load puts back come back.
void MainWindowKeyboardTest::enterLoadsAgain() {
    FileList* list = examplesList();
    QVERIFY(main_->clickFile(QStringLiteral("P1.dat")));
    main_->typeInto(main_->text("timeLimitBox"), QStringLiteral("12"));
    QCOMPARE(main_->settings().timeLimitDays, 365.0f);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(main_->settings().timeLimitDays, 1825.0f);
    QCOMPARE(main_->text("timeLimitBox")->text(), QStringLiteral("60"));
    QCOMPARE(list->fileName(), QStringLiteral("P1.dat"));
}

// The file list's menu opens on a right-click without loading or highlighting another file, and
// the keys load again afterwards.
void MainWindowKeyboardTest::rightClickKeepsTheHighlightOnTheLoadedFile() {
    int menus = 0;
    WindowUnderTest main(temporary_->places, {}, QDate(2024, 3, 7),
                         [&menus](MainWindowServices& services) {
                             services.showMenu = [&menus](QMenu&, const QPoint&) { ++menus; };
                         });
    QVERIFY(main.load(kExamples, QStringLiteral("P1.dat")));
    FileList* list = main.fileList();
    const QRect p3 = list->visualRect(list->model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, p3.center());
    QContextMenuEvent menu(QContextMenuEvent::Mouse, p3.center(),
                           list->viewport()->mapToGlobal(p3.center()));
    QApplication::sendEvent(list->viewport(), &menu);
    QCOMPARE(menus, 1);
    QCOMPARE(list->fileName(), QStringLiteral("P1.dat"));
    QCOMPARE(QString::fromStdString(main.session().file()->dataFilePath),
             QDir(kExamples).filePath(QStringLiteral("P1.dat")));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(QString::fromStdString(main.session().file()->dataFilePath),
             QDir(kExamples).filePath(QStringLiteral("P2.dat")));
}

// Tab into the list puts the focus frame on a file without highlighting it: nothing loads until
// Space or Enter picks it.
void MainWindowKeyboardTest::focusAloneLoadsNothing() {
    main_->directoryList()->setPath(kExamples);
    main_->directoryList()->setFocus();
    QTest::keyClick(main_->directoryList(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), main_->fileList());
    QVERIFY(!main_->session().file());
    QVERIFY(main_->fileList()->fileName().isEmpty());
    QTest::keyClick(main_->fileList(), Qt::Key_Space);
    QCOMPARE(main_->fileList()->fileName(), QStringLiteral("P1.dat"));
    QVERIFY(main_->session().file());
}

// The directory list finds an entry by its name, behind its indentation; Enter moves into it.
void MainWindowKeyboardTest::directoryTypeAheadAndEnter() {
    const QDir data(temporary_->path("data"));
    for (const char* name : {"alpha", "beta", "Bravo"}) QVERIFY(data.mkdir(QLatin1String(name)));
    DirectoryList* list = main_->directoryList();
    QVERIFY(list->setPath(data.path()));
    list->setFocus();
    QTest::keyClicks(list, QStringLiteral("br"));
    QCOMPARE(list->currentIndex().data().toString().trimmed(), QStringLiteral("Bravo"));
    QCOMPARE(list->path(), data.path());  // a highlight does not move
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(list->path(), data.filePath(QStringLiteral("Bravo")));
    QCOMPARE(main_->fileList()->path(), data.filePath(QStringLiteral("Bravo")));
}

void MainWindowKeyboardTest::tabFollowsTheColumns() {
    QVERIFY(main_->load(kExamples, QStringLiteral("P1.dat")));  // the view buttons show
    main_->control<QWidget>("driveList")->setFocus();
    QStringList reached{QApplication::focusWidget()->objectName()};
    for (int step = 0; step < 22; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    // The comp limit is reached at its chosen option; arrows move between the four.
    const QStringList expected{"driveList",      "directoryList",       "fileList",
                               "scaleFactorBox", "timeLimitBox",        "compLimit3Option",
                               "dualCompBox",    "overlapMapBox",       "cupSymbolBox",
                               "cupGraphBox",    "headGraphBox",        "newOriginXBox",
                               "newOriginYBox",  "graphicsButton",      "pathButton",
                               "tableButton",    "comparabilityButton", "endButton",
                               "driveList",      "directoryList",       "fileList",
                               "scaleFactorBox", "timeLimitBox"};
    QCOMPARE(reached, expected);
    // Back again through the settings column.
    main_->text("dualCompBox")->setFocus();
    QTest::keyClick(main_->text("dualCompBox"), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("compLimit3Option"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("timeLimitBox"));
    // Arrows choose among the options, and Tab then stops at the new choice.
    main_->control<QWidget>("compLimit3Option")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(main_->settings().compLimitMm, 4);
    main_->text("timeLimitBox")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("compLimit4Option"));
}

void MainWindowKeyboardTest::tabShowsTheSwitchItReaches() {
    QLineEdit* head = main_->text("headGraphBox");
    main_->text("cupGraphBox")->setFocus();
    QTest::keyClick(main_->text("cupGraphBox"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), head);
    QCOMPARE(head->palette().color(head->backgroundRole()), QColor(0x00, 0xFF, 0x00));
    QTest::keyClick(head, Qt::Key_Tab);
    QCOMPARE(head->palette().color(head->backgroundRole()), QColor(Qt::white));
}

// Enter in the scale-factor box takes the number over as leaving the box does.
void MainWindowKeyboardTest::enterTakesTheScaleFactor() {
    QLineEdit* scale = main_->text("scaleFactorBox");
    scale->setFocus();
    main_->typeInto(scale, QStringLiteral("4"));
    QCOMPARE(main_->settings().inverseScale, 1.0f);
    QTest::keyClick(scale, Qt::Key_Return);
    QCOMPARE(main_->settings().inverseScale, 0.25f);
    QCOMPARE(QApplication::focusWidget(), scale);
}

void MainWindowKeyboardTest::enterAndSpacePressAButton_data() {
    QTest::addColumn<int>("key");
    QTest::addRow("Enter") << int(Qt::Key_Return);
    QTest::addRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::addRow("Space") << int(Qt::Key_Space);
}

void MainWindowKeyboardTest::enterAndSpacePressAButton() {
    QFETCH(int, key);
    QPushButton* end = main_->button("endButton");
    end->setFocus();
    QTest::keyClick(end, Qt::Key(key));
    QCOMPARE(main_->quitCalls, 1);
}

QTEST_MAIN(MainWindowKeyboardTest)
#include "main_window_keyboard_test.moc"
