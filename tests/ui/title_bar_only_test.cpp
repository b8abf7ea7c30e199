// Windows without a control box: one minimised anyway comes back.
#include <QtTest>

#include "ui/title_bar_only.h"

using namespace oskaplot;

// Checks that a window asked to have just a title bar returns by itself after being minimised,
// unless it was hidden in between. The return happens while events are processed, which leaves a
// moment to hide the window first.
class TitleBarOnlyTest : public QObject {
    Q_OBJECT
private slots:
    void minimisedWindowComesBack_data();
    void minimisedWindowComesBack();
};

void TitleBarOnlyTest::minimisedWindowComesBack_data() {
    QTest::addColumn<bool>("hiddenMeanwhile");
    QTest::addColumn<bool>("shownAfter");
    QTest::newRow("shown") << false << true;
    // A view left by its return button while minimised stays hidden.
    QTest::newRow("hidden before it came back") << true << false;
}

void TitleBarOnlyTest::minimisedWindowComesBack() {
    QFETCH(bool, hiddenMeanwhile);
    QFETCH(bool, shownAfter);
    QWidget window(nullptr, kTitleBarOnly);
    // The request is made before the window is first shown.
    askForTitleBarOnly(&window, WindowBorder::Sizeable);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setWindowState(Qt::WindowMinimized);
    // The window must still be minimised here, since the hidden case depends on hiding it before
    // it is brought back.
    QVERIFY(window.isMinimized());
    if (hiddenMeanwhile) window.hide();
    QCoreApplication::processEvents();
    QCOMPARE(window.isVisible(), shownAfter);
    if (shownAfter) {
        QVERIFY(!window.isMinimized());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
}

QTEST_MAIN(TitleBarOnlyTest)
#include "title_bar_only_test.moc"
