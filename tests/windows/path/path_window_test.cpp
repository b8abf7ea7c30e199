/*
 * Drives the path window from outside: it creates, shows and resizes the window, clicks its
 * buttons and then reads geometry, captions and picture pixels. PathWindowTest holds the
 * evaluation handed to the window and counts the calls of the return callback. Controls are found
 * by object name, and their design positions are given in twips and converted to pixels for
 * comparison. Order matters for the table: a button draws it and a resize removes it, so a test
 * that wants it at another size resizes first and clicks afterwards.
 */
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "core/data/load.h"
#include "tests/support/evaluated_file.h"
#include "tests/support/image_checks.h"
#include "tests/support/window_checks.h"
#include "ui/figure_menu.h"
#include "ui/picture_box.h"
#include "ui/twips.h"
#include "windows/path/path_window.h"

namespace oskaplot {

namespace {

constexpr int kTableLeft = 6360;  // the table picture's left edge in the design

// The design size; tests multiply it, so expected geometry at factor 2 follows from doubled twips.
QSize clientArea() {
    return twipsSize(9096, 7020);
}

// Every pixel of the picture's image the same colour: nothing drawn.
bool blank(PictureBox* picture) {
    return !test::hasInk(picture->imageCanvas().image());
}

// findChild gives null when no child has both this name and this type. Callers mostly use the
// result at once, so an object name changed in the window has to be changed in these tests as
// well.
template <typename T>
T* child(QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}

// The runs of pixel columns holding ink, left to right; gaps narrower than a few characters
// (within a number) join their runs.
std::vector<std::pair<int, int>> inkColumns(const QImage& image) {
    constexpr int kJoin = 12;
    // The bottom right pixel stands for the background, so the drawing must leave that corner
    // empty.
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y) ink = image.pixel(x, y) != background;
        if (!ink) continue;
        // Both ends of a run are inclusive. After ink at column 40, ink at 52 still extends the
        // run (52 - 40 = 12), while ink at 53 starts a new one.
        if (!runs.empty() && x - runs.back().second <= kJoin)
            runs.back().second = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

// Scaling and the conversion from twips may round at different points, so a difference of one
// pixel is accepted.
bool near(int a, int b) {
    return std::abs(a - b) <= 1;
}

}  // namespace

// Qt Test runs the private slots as tests, apart from init, which it calls before each test and
// data row, and the slots ending in _data, which supply the rows.
class PathWindowTest : public QObject {
    Q_OBJECT
private:
    // Reaches the window through context(), so a test that needs other data changes this before it
    // creates the window. init loads it afresh, which undoes such changes for the next test.
    Evaluation data_;
    int returns_ = 0;

    void load(const char* fileName) {
        data_ = test::evaluatedFile(OSKAPLOT_EXAMPLES_DIR, fileName);
    }

    ViewContext context() {
        ViewContext ctx;
        ctx.data = data_;
        ctx.today = "01-02-2027";
        // The callback captures this, so a window must not outlive the test object.
        ctx.returnToMain = [this] { ++returns_; };
        return ctx;
    }

    // The unique_ptr takes over the raw pointer from createPathWindow, so the window is destroyed
    // with the test's variable. If the window isn't exposed within Qt's waiting time the result is
    // null, which callers check before going on.
    std::unique_ptr<QWidget> shownWindow() {
        std::unique_ptr<QWidget> window(createPathWindow(context()));
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
        return window;
    }

private slots:
    void init() {
        returns_ = 0;
        load("P1.dat");
    }

    void windowFrame() {
        std::unique_ptr<QWidget> window(createPathWindow(context()));
        QCOMPARE(window->windowTitle(), QStringLiteral("KINEPLOT 2001"));
        QCOMPARE(window->size(), clientArea());
        QVERIFY(testing::asksForTitleBarOnly(*window));
        // Design caption with two blanks, before the first resize replaces it.
        QCOMPARE(child<QLabel>(window.get(), "gridsizeLabel")->text(),
                 QStringLiteral("Gridsize:  1 x 1 mm"));
        // isHidden and not isVisible: the window hasn't been shown, so isVisible would be false
        // for its other children too.
        QVERIFY(child<QLabel>(window.get(), "firstHeading")->isHidden());
        QVERIFY(child<QLabel>(window.get(), "secondHeading")->isHidden());
    }

    void controlsAtDesign_data() {
        // A width of 0 marks a control that sizes itself, for which only the position is compared.
        // An empty caption skips the text check for a label.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("caption");
        QTest::newRow("returnButton")
            << "returnButton" << QRect(120, 6240, 2532, 615) << " << FILE MENUE / SETTINGS";
        QTest::newRow("printButton")
            << "printButton" << QRect(2760, 6240, 1692, 615) << "PRINT GRAPHICS";
        QTest::newRow("headButton") << "headButton" << QRect(6360, 6240, 732, 372) << "HEAD";
        QTest::newRow("cupButton") << "cupButton" << QRect(7200, 6240, 612, 372) << "CUP";
        QTest::newRow("anglesButton") << "anglesButton" << QRect(7920, 6240, 975, 372) << "ANGLES";
        QTest::newRow("plotPicture") << "plotPicture" << QRect(120, 240, 6012, 5892) << QString();
        QTest::newRow("tablePicture")
            << "tablePicture" << QRect(6360, 600, 2535, 5532) << QString();
        // Labels size to their captions: only the position is designed.
        QTest::newRow("gridsizeLabel")
            << "gridsizeLabel" << QRect(4560, 6240, 0, 0) << "Gridsize: 1 x 1 mm";
        QTest::newRow("leftSideLabel") << "leftSideLabel" << QRect(120, 0, 0, 0) << "<- lateral";
        QTest::newRow("cranialLabel") << "cranialLabel" << QRect(2880, 0, 0, 0) << "cranial";
        QTest::newRow("rightSideLabel") << "rightSideLabel" << QRect(5280, 0, 0, 0) << " medial ->";
        QTest::newRow("tablesTitle")
            << "tablesTitle" << QRect(6360, 120, 0, 0) << "PARAMETER - TABLES";
        QTest::newRow("timeHeading") << "timeHeading" << QRect(6360, 360, 0, 0) << "TIME";
        QTest::newRow("firstHeading") << "firstHeading" << QRect(7080, 360, 0, 0) << QString();
        QTest::newRow("secondHeading") << "secondHeading" << QRect(8040, 360, 0, 0) << QString();
    }

    // At the design size and at twice it, buttons and pictures keep their share of the client
    // area; labels move but keep sizing to their captions, the table's headings with the table.
    void controlsAtDesign() {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, caption);
        auto window = shownWindow();
        QVERIFY(window);
        auto* control = window->findChild<QWidget*>(name);
        QVERIFY(control);
        const bool selfSizing = twips.width() == 0;
        // Taken before the resizes below, as the size a self-sizing label must keep at both
        // factors.
        const QSize natural = control->size();
        for (int factor : {1, 2}) {
            window->resize(clientArea() * factor);
            QCoreApplication::processEvents();
            // Doubled twips give a control's share of the doubled window. For the headings x is
            // replaced below: firstHeading lies 720 twips right of the table, so at factor 2 it
            // belongs at 12720 + 720 = 13440 and not at 14160.
            QRect expected = twipsRect(twips.x() * factor, twips.y() * factor,
                                       twips.width() * factor, twips.height() * factor);
            // The table's headings keep their distance from the table, as its columns do.
            if (name.endsWith(QLatin1String("Heading")))
                expected.moveLeft(twipsToPixelsX(kTableLeft * factor) +
                                  twipsToPixelsX(twips.x() - kTableLeft));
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
        // Compared after the loop, because the grid size caption has two blanks until a resize
        // replaces it.
        if (auto* label = qobject_cast<QLabel*>(control); label && !caption.isEmpty())
            QCOMPARE(label->text(), caption);
        if (auto* button = qobject_cast<QPushButton*>(control)) QCOMPARE(button->text(), caption);
    }

    void sideCaptions_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("right hip") << "P1.dat"
                                   << "<- lateral"
                                   << " medial ->";
        QTest::newRow("left hip") << "P2.dat"
                                  << "<- medial"
                                  << "lateral ->";
    }

    // Lateral is on the left for a right hip and on the right for a left one, in keeping with the
    // plot, which mirrors x for a right hip.
    void sideCaptions() {
        QFETCH(QString, file);
        QFETCH(QString, left);
        QFETCH(QString, right);
        load(file.toLatin1().constData());
        auto window = shownWindow();
        QVERIFY(window);
        QCOMPARE(child<QLabel>(window.get(), "leftSideLabel")->text(), left);
        QCOMPARE(child<QLabel>(window.get(), "rightSideLabel")->text(), right);
    }

    void colours() {
        // The window isn't shown here, so the colours must be in place once createPathWindow
        // returns.
        std::unique_ptr<QWidget> window(createPathWindow(context()));
        auto* cranial = child<QLabel>(window.get(), "cranialLabel");
        QCOMPARE(cranial->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(cranial->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(child<QLabel>(window.get(), "tablesTitle")->palette().color(QPalette::Window),
                 QColor(Qt::white));
    }

    void plotDrawnAtShowAndAfterResize() {
        auto window = shownWindow();
        QVERIFY(window);
        auto* plot = child<PictureBox>(window.get(), "plotPicture");
        // The image must fill the picture's inside without its frame. Compared again after the
        // resize, this would catch an image left at the old size.
        QCOMPARE(plot->imageCanvas().image().size(), plot->contentsRect().size());
        QVERIFY(!blank(plot));
        QVERIFY(blank(child<PictureBox>(window.get(), "tablePicture")));
        window->resize(clientArea() * 3 / 2);
        QCoreApplication::processEvents();
        QCOMPARE(plot->imageCanvas().image().size(), plot->contentsRect().size());
        QVERIFY(!blank(plot));
    }

    void plotKeepsOneScaleAtEveryShape_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("design") << clientArea();
        QTest::newRow("wide") << QSize(clientArea().width() * 2, clientArea().height());
        QTest::newRow("tall") << QSize(clientArea().width(), clientArea().height() * 2);
        QTest::newRow("wide and low, as 1200 x 500") << QSize(1200, 500);
    }

    // The plot on screen: a millimetre as many pixels across as down, the designed area's
    // centre in the picture's centre; a figure saved now is drawn at the picture's size.
    void plotKeepsOneScaleAtEveryShape() {
        QFETCH(QSize, size);
        auto window = shownWindow();
        QVERIFY(window);
        window->resize(size);
        // A window system may apply a resize late, so this polls until the size has arrived
        // instead of checking once.
        QTRY_COMPARE(window->size(), size);
        auto* plot = child<PictureBox>(window.get(), "plotPicture");
        const UserScale& scale = plot->imageCanvas().scale();
        const QSizeF area = scale.area();
        QCOMPARE(area, QSizeF(plot->imageCanvas().image().size()));
        // The area is in pixels, the scale's width and height are in millimetres and may be
        // negative; their absolute values make this a plain count of pixels per millimetre.
        const double across = area.width() / std::abs(scale.width());
        const double down = area.height() / std::abs(scale.height());
        QVERIFY2(std::abs(across - down) < 1e-6 * across,
                 qPrintable(QStringLiteral("%1 and %2 pixels per mm").arg(across).arg(down)));
        const Settings& s = data_.settings;
        // The designed area's centre is the negated new origin times the inverse scale: origin (0,
        // -2) at inverse scale 1 would put (0, 2) in the middle of the picture.
        const QPointF centre =
            scale.toPixels(-s.newOriginX * s.inverseScale, -s.newOriginY * s.inverseScale);
        QVERIFY(std::abs(centre.x() - area.width() / 2) < 0.01);
        QVERIFY(std::abs(centre.y() - area.height() / 2) < 0.01);
        auto* menu = plot->findChild<FigureMenu*>();
        QVERIFY(menu);
        QCOMPARE(menu->look().size, plot->imageCanvas().image().size());
    }

    void tableButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("head") << "headButton"
                              << "HEAD-X"
                              << "HEAD-Y";
        QTest::newRow("cup") << "cupButton"
                             << "CUP-X"
                             << "CUP-Y";
        QTest::newRow("angles") << "anglesButton"
                                << "INCLIN."
                                << "ANTEV.";
    }

    void tableButtons() {
        QFETCH(QString, button);
        QFETCH(QString, first);
        QFETCH(QString, second);
        // Cleared: a table that derived references of its own would leave them filled.
        for (SeriesAnalysis* s : {&data_.analysis.headX, &data_.analysis.headY,
                                  &data_.analysis.cupX, &data_.analysis.cupY})
            s->segmentStart.clear();
        auto window = shownWindow();
        QVERIFY(window);
        // One click has to do three things: show both headings, give them the texts for this table
        // and draw the table itself.
        QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
        auto* firstHeading = child<QLabel>(window.get(), "firstHeading");
        auto* secondHeading = child<QLabel>(window.get(), "secondHeading");
        QVERIFY(firstHeading->isVisible());
        QVERIFY(secondHeading->isVisible());
        QCOMPARE(firstHeading->text(), first);
        QCOMPARE(secondHeading->text(), second);
        QVERIFY(!blank(child<PictureBox>(window.get(), "tablePicture")));
    }

    void columnsStayUnderTheirHeadings_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("button");
        QTest::newRow("design, head") << clientArea() << "headButton";
        QTest::newRow("twice as wide, head")
            << QSize(clientArea().width() * 2, clientArea().height()) << "headButton";
        QTest::newRow("one and a half, cup") << clientArea() * 3 / 2 << "cupButton";
        QTest::newRow("1200 x 500, angles") << QSize(1200, 500) << "anglesButton";
        QTest::newRow("twice as high, head")
            << QSize(clientArea().width(), clientArea().height() * 2) << "headButton";
    }

    // The printed table's three columns, found as the runs of ink in its picture, each centred
    // under its heading: TIME, then the X and the Y column.
    void columnsStayUnderTheirHeadings() {
        QFETCH(QSize, size);
        QFETCH(QString, button);
        auto window = shownWindow();
        QVERIFY(window);
        window->resize(size);
        QTRY_COMPARE(window->size(), size);
        // Clicked after the resize, since a resize removes the table; the other way round there
        // would be no ink to find.
        QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
        auto* table = child<PictureBox>(window.get(), "tablePicture");
        const std::vector<std::pair<int, int>> columns = inkColumns(table->imageCanvas().image());
        // Must hold before the loop, which uses the run number as an index into the three
        // headings: a fourth run would read past their end.
        QCOMPARE(columns.size(), std::size_t{3});
        const char* headings[] = {"timeHeading", "firstHeading", "secondHeading"};
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const QRect heading = child<QLabel>(window.get(), headings[k])->geometry();
            // Ink columns count from the left of the picture's inside, headings from the window's
            // left edge. With the inside starting at 430, a run from 10 to 30 has its centre at
            // 430 + 20 = 450.
            const QPoint origin = table->mapTo(window.get(), table->contentsRect().topLeft());
            const int centre = origin.x() + (columns[k].first + columns[k].second) / 2;
            QVERIFY2(centre >= heading.left() && centre <= heading.right(),
                     qPrintable(QStringLiteral("column %1 centred at %2, its heading %3 to %4")
                                    .arg(k)
                                    .arg(centre)
                                    .arg(heading.left())
                                    .arg(heading.right())));
        }
    }

    void resizeRemovesTheTable() {
        auto window = shownWindow();
        QVERIFY(window);
        QTest::mouseClick(child<QPushButton>(window.get(), "headButton"), Qt::LeftButton);
        QVERIFY(!blank(child<PictureBox>(window.get(), "tablePicture")));
        // Only the width is doubled, which keeps the two directions apart: the table's x and width
        // must double to within a pixel while its height stays exactly the same.
        window->resize(clientArea().width() * 2, clientArea().height());
        QCoreApplication::processEvents();
        QVERIFY(blank(child<PictureBox>(window.get(), "tablePicture")));
        // Headings left visible over an emptied picture would name columns that are no longer
        // there.
        QVERIFY(!child<QLabel>(window.get(), "firstHeading")->isVisible());
        QVERIFY(!child<QLabel>(window.get(), "secondHeading")->isVisible());
        const QRect picture2 = child<QWidget>(window.get(), "tablePicture")->geometry();
        const QRect design = twipsRect(6360, 600, 2535, 5532);
        QVERIFY(near(picture2.x(), 2 * design.x()));
        QVERIFY(near(picture2.width(), 2 * design.width()));
        QCOMPARE(picture2.height(), design.height());
    }

    void returnAndReopenStartFromTheDesign() {
        // A QPointer instead of shownWindow's unique_ptr: the window deletes itself after the
        // return button, and an owner here would delete it a second time. The QPointer turns null
        // once the window is gone, which is checked below.
        QPointer<QWidget> window(createPathWindow(context()));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        window->resize(clientArea() * 2);
        QCoreApplication::processEvents();
        QTest::mouseClick(child<QPushButton>(window.data(), "anglesButton"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(window.data(), "returnButton"), Qt::LeftButton);
        QCOMPARE(returns_, 1);
        // Straight after the click the window may be merely hidden or already destroyed; either is
        // accepted.
        QVERIFY(window.isNull() || !window->isVisible());
        // A deletion requested with deleteLater waits for the event loop to deliver it. The test
        // function runs no loop of its own, so the event is delivered by hand before the pointer
        // is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());

        // Neither the doubled size nor the angles table may carry over, so a new window can't take
        // them from anything kept outside the old one.
        auto reopened = shownWindow();
        QVERIFY(reopened);
        QCOMPARE(reopened->size(), clientArea());
        QCOMPARE(child<QWidget>(reopened.get(), "tablePicture")->geometry(),
                 twipsRect(6360, 600, 2535, 5532));
        QVERIFY(blank(child<PictureBox>(reopened.get(), "tablePicture")));
        QVERIFY(!child<QLabel>(reopened.get(), "firstHeading")->isVisible());
    }
};

}  // namespace oskaplot

// Supplies a main that creates the application object widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this .cpp; without it the class's meta-object code
// would be missing when linking.
QTEST_MAIN(oskaplot::PathWindowTest)
#include "path_window_test.moc"
