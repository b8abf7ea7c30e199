/*
 * Checks the path view's window: its design measured in twips, its drawing and layout after a
 * resize, its table buttons and the way back to the main window. Before each test init() loads
 * P1.dat into the shared set_, and context() hands the window a pointer to that set and a callback
 * that counts returns in returns_. Changes to the set therefore come before the window is created.
 * Tests that depend on layout or drawing use a window that has been shown and exposed; the others
 * read properties from one that was never shown.
 */
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "core/analysis/view_preparation.h"
#include "core/data/load.h"
#include "tests/support/image_checks.h"
#include "ui/picture_box.h"
#include "ui/twips.h"
#include "windows/path/kineplot_window.h"

namespace oskaplot {

namespace {

// The design size of the window's inside in pixels. The tests resize to multiples of it and scale
// the expected positions by the same factor.
QSize clientArea() {
    return twipsSize(9096, 7020);
}

// Every pixel of the picture's image the same colour: nothing drawn.
bool blank(PictureBox* picture) {
    return !test::hasInk(picture->imageCanvas().image());
}

// Returns null if no control has both this object name and this type.
template <typename T>
T* child(QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}

// Allows one pixel either way, because converting twips and scaling pixels round at different
// points: 99 to 101 all pass for 100.
bool near(int a, int b) {
    return std::abs(a - b) <= 1;
}

}  // namespace

class KineplotWindowTest : public QObject {
    Q_OBJECT
private:
    // The windows hold a pointer to this set. As a member of the test object it outlives the
    // windows that the tests create locally.
    MeasurementSet set_;
    int returns_ = 0;

    // Brings set_ to the state the view expects: start values, then the file, then the preparation
    // for this view. The order matters, since each step builds on the one before. If loading is
    // incomplete, the check returns before the preparation and records a failure with the loader's
    // message.
    void load(const char* fileName) {
        // Starts from a fresh set so that nothing of an earlier file stays behind, as when
        // sideCaptions() loads P2.dat over the P1.dat of init().
        set_ = MeasurementSet{};
        setProgramStartState(set_);
        const LoadOutcome outcome = loadDataFile(set_, OSKAPLOT_EXAMPLES_DIR, fileName);
        QVERIFY2(outcome.complete(), outcome.message.c_str());
        prepareKineplotView(set_);
    }

    ViewContext context() {
        ViewContext ctx;
        ctx.set = &set_;
        ctx.today = "01-02-2027";
        // Counts the returns instead of showing a main window, so a test can check that the button
        // reports exactly one.
        ctx.returnToMain = [this] { ++returns_; };
        return ctx;
    }

    // Returns null when the window is not exposed in time, so callers check the result first. The
    // caller owns the window, which is destroyed at the end of the test.
    std::unique_ptr<QWidget> shownWindow() {
        std::unique_ptr<QWidget> window(createKineplotWindow(context()));
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
        return window;
    }

private slots:
    // Runs before each test and each row, so a test may change set_ without affecting the next.
    void init() {
        returns_ = 0;
        load("P1.dat");
    }

    void windowFrame() {
        // Not shown on purpose: showing it leads to the first resize, which replaces the design
        // caption checked below.
        std::unique_ptr<QWidget> window(createKineplotWindow(context()));
        QCOMPARE(window->windowTitle(), QStringLiteral("KINEPLOT 2001"));
        QCOMPARE(window->size(), clientArea());
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinMaxButtonsHint));
        // Design caption with two blanks, before the first resize replaces it.
        QCOMPARE(child<QLabel>(window.get(), "Label1")->text(),
                 QStringLiteral("Gridsize:  1 x 1 mm"));
        // isHidden() is true only for a label hidden explicitly. isVisible() would prove nothing
        // here, as it is false for each control of a window that is not shown.
        QVERIFY(child<QLabel>(window.get(), "Label16")->isHidden());
        QVERIFY(child<QLabel>(window.get(), "Label17")->isHidden());
    }

    void controlsAtDesign_data() {
        QTest::addColumn<QString>("name");
        // The rectangles are in twips, as designed, and are turned into pixels only when the test
        // compares them.
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Command1") << "Command1" << QRect(120, 6240, 2532, 615)
                                  << " << FILE MENUE / SETTINGS";
        QTest::newRow("Command2") << "Command2" << QRect(2760, 6240, 1692, 615) << "PRINT GRAPHICS";
        QTest::newRow("Command3") << "Command3" << QRect(6360, 6240, 732, 372) << "HEAD";
        QTest::newRow("Command4") << "Command4" << QRect(7200, 6240, 612, 372) << "CUP";
        QTest::newRow("Command5") << "Command5" << QRect(7920, 6240, 975, 372) << "ANGLES";
        QTest::newRow("Picture1") << "Picture1" << QRect(120, 240, 6012, 5892) << QString();
        QTest::newRow("Picture2") << "Picture2" << QRect(6360, 600, 2535, 5532) << QString();
        // Labels size to their captions: only the position is designed.
        QTest::newRow("Label1") << "Label1" << QRect(4560, 6240, 0, 0) << "Gridsize: 1 x 1 mm";
        QTest::newRow("Label5") << "Label5" << QRect(120, 0, 0, 0) << "<- lateral";
        QTest::newRow("Label6") << "Label6" << QRect(2880, 0, 0, 0) << "cranial";
        QTest::newRow("Label7") << "Label7" << QRect(5280, 0, 0, 0) << " medial ->";
        QTest::newRow("Label14") << "Label14" << QRect(6360, 120, 0, 0) << "PARAMETER - TABLES";
        QTest::newRow("Label15") << "Label15" << QRect(6360, 360, 0, 0) << "TIME";
        // The two headings have no caption until a table button is pressed; the empty text makes
        // the test skip the caption check.
        QTest::newRow("Label16") << "Label16" << QRect(7080, 360, 0, 0) << QString();
        QTest::newRow("Label17") << "Label17" << QRect(8040, 360, 0, 0) << QString();
    }

    // At the design size and at twice it, buttons and pictures keep their share of the client
    // area; labels move but keep sizing to their captions.
    void controlsAtDesign() {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, caption);
        auto window = shownWindow();
        QVERIFY(window);
        auto* control = window->findChild<QWidget*>(name);
        QVERIFY(control);
        // A width of 0 in the table marks a label that sizes itself to its caption.
        const bool selfSizing = twips.width() == 0;
        // Taken after showing, when the caption is final, and then required to stay the same at
        // both window sizes.
        const QSize natural = control->size();
        for (int factor : {1, 2}) {
            window->resize(clientArea() * factor);
            // Lets the resize and the layout that follows it finish before the geometry is read.
            QCoreApplication::processEvents();
            // Scales in twips before the conversion to pixels. Command1 at 120, 6240 with a width
            // of 2532 is expected at 240, 12480 with a width of 5064 when the factor is 2.
            const QRect expected = twipsRect(twips.x() * factor, twips.y() * factor,
                                             twips.width() * factor, twips.height() * factor);
            const QRect actual = control->geometry();
            QVERIFY2(near(actual.x(), expected.x()), qPrintable(name));
            QVERIFY2(near(actual.y(), expected.y()), qPrintable(name));
            if (selfSizing) {
                QCOMPARE(actual.size(), natural);
            } else {
                QVERIFY2(near(actual.width(), expected.width()), qPrintable(name));
                QVERIFY2(near(actual.height(), expected.height()), qPrintable(name));
            }
        }
        if (auto* label = qobject_cast<QLabel*>(control); label && !caption.isEmpty())
            QCOMPARE(label->text(), caption);
        if (auto* button = qobject_cast<QPushButton*>(control)) QCOMPARE(button->text(), caption);
    }

    void sideCaptions_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        // The plot is seen from the front, so the outer side lies on the left for a right hip and
        // on the right for a left one.
        QTest::newRow("right hip") << "P1.dat"
                                   << "<- lateral"
                                   << " medial ->";
        QTest::newRow("left hip") << "P2.dat"
                                  << "<- medial"
                                  << "lateral ->";
    }

    void sideCaptions() {
        QFETCH(QString, file);
        QFETCH(QString, left);
        QFETCH(QString, right);
        // Replaces the P1.dat loaded by init(), and does so before the window is created and sets
        // its captions.
        load(file.toLatin1().constData());
        auto window = shownWindow();
        QVERIFY(window);
        QCOMPARE(child<QLabel>(window.get(), "Label5")->text(), left);
        QCOMPARE(child<QLabel>(window.get(), "Label7")->text(), right);
    }

    void colours() {
        std::unique_ptr<QWidget> window(createKineplotWindow(context()));
        auto* cranial = child<QLabel>(window.get(), "Label6");
        QCOMPARE(cranial->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(cranial->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(child<QLabel>(window.get(), "Label14")->palette().color(QPalette::Window),
                 QColor(Qt::white));
    }

    void plotDrawnAtShowAndAfterResize() {
        auto window = shownWindow();
        QVERIFY(window);
        auto* plot = child<PictureBox>(window.get(), "Picture1");
        // The image must have exactly the size of the picture's inside, so the plot is drawn anew
        // for each size and not stretched.
        QCOMPARE(plot->imageCanvas().image().size(), plot->contentsRect().size());
        QVERIFY(!blank(plot));
        // The table picture stays empty until one of the three table buttons is pressed.
        QVERIFY(blank(child<PictureBox>(window.get(), "Picture2")));
        // One and a half times the design size, which makes an image left over from the first
        // drawing fail the size check.
        window->resize(clientArea() * 3 / 2);
        QCoreApplication::processEvents();
        QCOMPARE(plot->imageCanvas().image().size(), plot->contentsRect().size());
        QVERIFY(!blank(plot));
    }

    void tableButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("head") << "Command3"
                              << "HEAD-X"
                              << "HEAD-Y";
        QTest::newRow("cup") << "Command4"
                             << "CUP-X"
                             << "CUP-Y";
        QTest::newRow("angles") << "Command5"
                                << "INCLIN."
                                << "ANTEV.";
    }

    void tableButtons() {
        QFETCH(QString, button);
        QFETCH(QString, first);
        QFETCH(QString, second);
        // Cleared: a table that derived references of its own would leave them filled.
        for (ParameterSeries* s : {&set_.headX, &set_.headY, &set_.cupX, &set_.cupY})
            s->refIndex.clear();
        auto window = shownWindow();
        QVERIFY(window);
        // One click must fill both headings, show them and draw the table.
        QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
        auto* firstHeading = child<QLabel>(window.get(), "Label16");
        auto* secondHeading = child<QLabel>(window.get(), "Label17");
        QVERIFY(firstHeading->isVisible());
        QVERIFY(secondHeading->isVisible());
        QCOMPARE(firstHeading->text(), first);
        QCOMPARE(secondHeading->text(), second);
        QVERIFY(!blank(child<PictureBox>(window.get(), "Picture2")));
        // The tables read the references the analysis stored and write none.
        for (const ParameterSeries* s : {&set_.headX, &set_.headY, &set_.cupX, &set_.cupY})
            QCOMPARE(s->refIndex, RadiographArray<int16_t>{});
    }

    void resizeRemovesTheTable() {
        auto window = shownWindow();
        QVERIFY(window);
        QTest::mouseClick(child<QPushButton>(window.get(), "Command3"), Qt::LeftButton);
        // Proves that a table was there, so the empty picture after the resize is the work of the
        // resize.
        QVERIFY(!blank(child<PictureBox>(window.get(), "Picture2")));
        // Only the width doubles, which shows that the two directions scale independently.
        // Picture2 moves from 6360 to 12720 twips and widens from 2535 to 5070, while its height
        // stays at 5532.
        window->resize(clientArea().width() * 2, clientArea().height());
        QCoreApplication::processEvents();
        QVERIFY(blank(child<PictureBox>(window.get(), "Picture2")));
        QVERIFY(!child<QLabel>(window.get(), "Label16")->isVisible());
        QVERIFY(!child<QLabel>(window.get(), "Label17")->isVisible());
        const QRect picture2 = child<QWidget>(window.get(), "Picture2")->geometry();
        const QRect design = twipsRect(6360, 600, 2535, 5532);
        QVERIFY(near(picture2.x(), 2 * design.x()));
        QVERIFY(near(picture2.width(), 2 * design.width()));
        // Compared exactly, without the pixel of tolerance, because the height of the window has
        // not changed and nothing had to be rounded again.
        QCOMPARE(picture2.height(), design.height());
    }

    void returnAndReopenStartFromTheDesign() {
        // A QPointer and not a unique_ptr, because the window deletes itself on return. The
        // pointer then becomes null, and an owner would delete the window a second time.
        QPointer<QWidget> window(createKineplotWindow(context()));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        window->resize(clientArea() * 2);
        QCoreApplication::processEvents();
        // Leaves the window enlarged and with a table open, so that anything carried over to the
        // next window would be seen below.
        QTest::mouseClick(child<QPushButton>(window.data(), "Command5"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(window.data(), "Command1"), Qt::LeftButton);
        QCOMPARE(returns_, 1);
        // The window may already be deleted or only be hidden at this point; both count as closed.
        QVERIFY(window.isNull() || !window->isVisible());
        // A deferred deletion waits for the event loop, which does not run here, so the pending
        // delete events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());

        // A second window on the same set must start at the design size, with an empty table
        // picture and hidden headings.
        auto reopened = shownWindow();
        QVERIFY(reopened);
        QCOMPARE(reopened->size(), clientArea());
        QCOMPARE(child<QWidget>(reopened.get(), "Picture2")->geometry(),
                 twipsRect(6360, 600, 2535, 5532));
        QVERIFY(blank(child<PictureBox>(reopened.get(), "Picture2")));
        QVERIFY(!child<QLabel>(reopened.get(), "Label16")->isVisible());
    }
};

}  // namespace oskaplot

QTEST_MAIN(oskaplot::KineplotWindowTest)
#include "kineplot_window_test.moc"
