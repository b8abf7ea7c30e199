// Every view by keyboard: Escape and Enter on the return button go back as a click does, and Tab
// goes through the controls in reading order, rows from top to bottom, each from left to right.
#include <QAbstractItemView>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "tests/support/evaluated_file.h"
#include "windows/comparability/comparability_window.h"
#include "windows/graphics/graphics_window.h"
#include "windows/path/path_window.h"
#include "windows/table/table_window.h"

using namespace oskaplot;

namespace {

using CreateView = QWidget* (*)(const ViewContext&);

// Gives the control's rectangle in window coordinates, whatever its direct parent, so that places
// can be compared with each other.
QRect placeIn(const QWidget* control, const QWidget* window) {
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

}  // namespace

class ViewKeyboardTest : public QObject {
    Q_OBJECT
private:
    int returns_ = 0;
    // Creates a view on the evaluated example and hands it over to the caller. The return callback
    // captures the fixture, which outlives the view, so returns_ can still be counted while the
    // view closes.
    std::unique_ptr<QWidget> open(CreateView create) {
        ViewContext context;
        context.data = test::evaluatedFile(OSKAPLOT_EXAMPLES_DIR, "P1.dat");
        context.today = "01-02-2027";
        context.returnToMain = [this] { ++returns_; };
        std::unique_ptr<QWidget> view(create(context));
        view->show();
        view->activateWindow();
        // Key tests need an active window, since focusWidget() is null without one. QVERIFY cannot
        // be used in a function that returns a value, so a failure here ends the whole run.
        if (!QTest::qWaitForWindowActive(view.get())) qFatal("the view did not become active");
        return view;
    }

private slots:
    void init() { returns_ = 0; }
    // The one list of views for all tests. Qt Test does not run it as a test because its name ends
    // in _data. The create functions travel as void*, a type QTest::addColumn knows, and each test
    // casts them back to CreateView.
    void views_data() {
        QTest::addColumn<void*>("create");
        QTest::addRow("graphics") << reinterpret_cast<void*>(createGraphicsWindow);
        QTest::addRow("path") << reinterpret_cast<void*>(createPathWindow);
        QTest::addRow("table") << reinterpret_cast<void*>(createTableWindow);
        QTest::addRow("comparability") << reinterpret_cast<void*>(createComparabilityWindow);
    }

    // Qt Test finds a test's data by its name plus _data, so each test needs a forwarder like
    // this.
    void escapeReturns_data() { views_data(); }
    void escapeReturns() {
        QFETCH(void*, create);
        std::unique_ptr<QWidget> view = open(reinterpret_cast<CreateView>(create));
        // Also from a list, which has keys of its own (the table's NO CUPSYMBOL list).
        if (auto* list = view->findChild<QAbstractItemView*>()) list->setFocus();
        // Sends the key where a real one would go, to the focused widget, and to the view itself
        // if nothing has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view.get(),
                        Qt::Key_Escape);
        // Exactly one return: a key handled by both the list and the window would count twice.
        QCOMPARE(returns_, 1);
        QVERIFY(!view->isVisible());
    }

    void enterPressesTheFocusedButton_data() { views_data(); }
    void enterPressesTheFocusedButton() {
        QFETCH(void*, create);
        std::unique_ptr<QWidget> view = open(reinterpret_cast<CreateView>(create));
        auto* back = view->findChild<QPushButton*>(QStringLiteral("returnButton"));
        QVERIFY(back);
        back->setFocus();
        QTest::keyClick(back, Qt::Key_Return);
        QCOMPARE(returns_, 1);
    }

    // Each Tab reaches a control below the one before, or on its row further right, until it
    // wraps to the first; every control that takes Tab is reached once.
    void tabReadsTheWindow_data() { views_data(); }
    void tabReadsTheWindow() {
        QFETCH(void*, create);
        std::unique_ptr<QWidget> view = open(reinterpret_cast<CreateView>(create));
        QList<QWidget*> tabStops;
        // Collects the visible direct children that accept Tab. Inner parts of a control, such as
        // a list's viewport, have another parent and are left out.
        for (QWidget* child : view->findChildren<QWidget*>())
            if ((child->focusPolicy() & Qt::TabFocus) && child->isVisible() &&
                child->parentWidget() == view.get())
                tabStops.append(child);
        QVERIFY(!tabStops.isEmpty());
        tabStops.first()->setFocus(Qt::TabFocusReason);
        QList<QWidget*> reached;
        QWidget* start = QApplication::focusWidget();
        // The limit of 50 steps ends the loop if the focus never comes back to the start; the
        // comparison after the loop then fails.
        for (int step = 0; step < 50; ++step) {
            reached.append(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == start) break;
        }
        QCOMPARE(QApplication::focusWidget(), start);
        QVERIFY(reached.size() >= 2);
        for (QWidget* stop : tabStops)
            QVERIFY2(reached.contains(stop), qPrintable(stop->objectName()));
        // Start the walk at the top left control.
        const auto first = std::min_element(reached.begin(), reached.end(), [&](auto* a, auto* b) {
            // Pairs compare by top first and by left only on a tie, so (40, 90) comes before (60,
            // 0).
            const QRect pa = placeIn(a, view.get()), pb = placeIn(b, view.get());
            return std::pair(pa.top(), pa.left()) < std::pair(pb.top(), pb.left());
        });
        // Rotating keeps the order of the Tab chain and moves only its beginning: C D A B becomes
        // A B C D.
        std::rotate(reached.begin(), first, reached.end());
        for (qsizetype i = 1; i < reached.size(); ++i) {
            const QRect before = placeIn(reached[i - 1], view.get());
            const QRect now = placeIn(reached[i], view.get());
            // The middle of the control before decides what counts as a new row, so slightly
            // shifted tops still share one. After a control with top 100 and height 24, whose
            // middle is 111, a top of 112 is a lower row, while a top of 104 must lie further
            // right.
            const bool lowerRow = now.top() >= before.center().y();
            const bool sameRowFurtherRight =
                now.top() < before.bottom() && now.left() > before.left();
            QVERIFY2(
                lowerRow || sameRowFurtherRight,
                qPrintable(reached[i - 1]->objectName() + " before " + reached[i]->objectName()));
        }
    }
};

QTEST_MAIN(ViewKeyboardTest)
#include "view_keyboard_test.moc"
