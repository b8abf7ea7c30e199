/*
 * Creates the comparability window on an evaluation and checks its frame, its proportional layout,
 * its drawn pictures and its return button. The evaluation lives in data_, which init() refills
 * before each test run; a test may then alter it, and context() hands it to the window, so changes
 * must come before the window is created. Tests that read control geometry or pixels go through
 * shownWindow(), which waits for exposure, and then find the child controls by object name.
 */
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "core/data/load.h"
#include "core/data/settings_rules.h"
#include "tests/support/evaluated_file.h"
#include "tests/support/image_checks.h"
#include "ui/picture_box.h"
#include "ui/twips.h"
#include "windows/comparability/comparability_window.h"

namespace oskaplot {

namespace {

// The radiograph arrays are filled from index 1 up to radiographCount. The loop gives days 0, 200
// and 400, and the same distances of 40.5, 41.0 and 41.5 for each line in both directions. The
// analysis runs last because it works on these inputs.
Evaluation evaluatedFile() {
    Evaluation data;
    data.file.patientLabel = "Meier Hans 1942";
    data.file.sideOfProsthesis = "right";
    data.file.dataFilePath = "/data/P1.dat";
    data.file.radiographCount = 3;
    data.file.observationMonths = 13;
    for (int i = 1; i <= 3; ++i) {
        data.file.timeDays[i] = static_cast<float>((i - 1) * 200);
        for (auto* lines : {&data.file.yLineDistances, &data.file.xLineDistances})
            for (RadiographArray<float>& d : *lines) d[i] = 40.0f + 0.5f * static_cast<float>(i);
    }
    test::analyse(data);
    return data;
}

// The window's design size in pixels; the control rectangles below are in twips on this same area,
// so the two must change together.
QSize clientArea() {
    return twipsSize(8868, 6348);
}

// Every pixel of the picture's image the same colour: nothing drawn.
bool blank(PictureBox* picture) {
    return !test::hasInk(picture->imageCanvas().image());
}

}  // namespace

class ComparabilityWindowTest : public QObject {
    Q_OBJECT
private:
    Evaluation data_;
    // The callback keeps the pointer, not the count, so a counter passed in must still exist when
    // the return button is clicked. Without a counter the callback does nothing.
    ViewContext context(int* returns = nullptr) {
        ViewContext ctx;
        ctx.data = data_;
        ctx.today = "01-02-2027";
        ctx.returnToMain = [returns] {
            if (returns) ++*returns;
        };
        return ctx;
    }
    // Returns null instead of using QVERIFY, which can only leave a function returning void;
    // callers check the result before using it.
    std::unique_ptr<QWidget> shownWindow() {
        std::unique_ptr<QWidget> window(createComparabilityWindow(context()));
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
        return window;
    }

private slots:
    // QtTest calls this before each test function and again for each data row, so a changed scale
    // or radiograph count does not reach the next run.
    void init() { data_ = evaluatedFile(); }

    // The window is not shown here: title, size and flags must already be right when it has been
    // created.
    void windowFrame() {
        std::unique_ptr<QWidget> window(createComparabilityWindow(context()));
        QCOMPARE(window->windowTitle(), QStringLiteral("OSKAPLOT 2001 - COMPARABILITY ANALYSIS"));
        QCOMPARE(window->size(), clientArea());
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    }

    // Crosses six controls with four stretch factors, giving 24 rows with names such as
    // "yLinesPlot 2x1". The rectangles are twips at the design size.
    void controlsInProportion_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("factor");
        const QList<std::tuple<const char*, QRect, const char*>> controls = {
            {"yLinesTitle", QRect(240, 1440, 3996, 192),
             "comparability grid / distances of y-parallel-lines"},
            {"yLinesPlot", QRect(240, 1680, 4092, 4092), ""},
            {"xLinesTitle", QRect(4560, 1440, 3984, 192),
             "comparability grid / distances of x-parallel-lines"},
            {"xLinesPlot", QRect(4560, 1680, 4092, 4092), ""},
            {"returnButton", QRect(240, 5880, 2172, 372), "<< FILE MENUE"},
            {"printButton", QRect(6480, 5880, 2172, 372), "PRINT FORM"}};
        for (const auto& [name, rect, caption] : controls)
            for (QSize factor : {QSize(1, 1), QSize(2, 1), QSize(1, 2), QSize(2, 2)})
                QTest::addRow("%s %dx%d", name, factor.width(), factor.height())
                    << QString::fromLatin1(name) << rect << QString::fromLatin1(caption) << factor;
    }

    // Each direction stretches separately: a twice as wide window doubles lefts and widths.
    void controlsInProportion() {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, caption);
        QFETCH(QSize, factor);
        auto window = shownWindow();
        QVERIFY(window);
        window->resize(clientArea().width() * factor.width(),
                       clientArea().height() * factor.height());
        // Lets pending layout work finish before the geometry is read.
        QCoreApplication::processEvents();
        auto* control = window->findChild<QWidget*>(name);
        QVERIFY(control);
        // The twips are multiplied before they become pixels, so rounding happens once. For
        // yLinesPlot at 2x1 the rectangle 240, 1680, 4092, 4092 becomes 480, 1680, 8184, 4092.
        const QRect expected =
            twipsRect(twips.x() * factor.width(), twips.y() * factor.height(),
                      twips.width() * factor.width(), twips.height() * factor.height());
        const QRect actual = control->geometry();
        // One pixel of difference is allowed on each value, since the window may round at another
        // step than twipsRect() does.
        QVERIFY2(std::abs(actual.x() - expected.x()) <= 1, qPrintable(name));
        QVERIFY2(std::abs(actual.y() - expected.y()) <= 1, qPrintable(name));
        QVERIFY2(std::abs(actual.width() - expected.width()) <= 1, qPrintable(name));
        QVERIFY2(std::abs(actual.height() - expected.height()) <= 1, qPrintable(name));
        if (auto* label = qobject_cast<QLabel*>(control)) QCOMPARE(label->text(), caption);
        if (auto* button = qobject_cast<QPushButton*>(control)) QCOMPARE(button->text(), caption);
    }

    void headerPrintedOnTheWindowSurface() {
        auto window = shownWindow();
        QVERIFY(window);
        auto* surface = window->findChild<PictureBox*>(QStringLiteral("headerSurface"));
        QCOMPARE(surface->geometry(), window->rect());
        QVERIFY(!blank(surface));
        // Doubling the window moves the corner of yLinesPlot to 480, 3360 twips, so the point 600,
        // 3400 probed below is just inside the plot and also on the surface.
        window->resize(clientArea() * 2);
        QCoreApplication::processEvents();
        QCOMPARE(surface->geometry(), window->rect());
        QVERIFY(!blank(surface));
        // The controls lie above the surface.
        QCOMPARE(window->childAt(twipsRect(600, 3400, 1, 1).topLeft()),
                 window->findChild<QWidget*>(QStringLiteral("yLinesPlot")));
    }

    void plotsSpanTheirOwnRanges_data() {
        QTest::addColumn<QString>("scaleFactor");
        QTest::addColumn<float>("valueMax");
        QTest::newRow("1") << "1" << 15.0f;
        QTest::newRow("2") << "2" << 7.5f;
    }

    // Both plots span the series' time and +-15 mm divided by the scale factor.
    void plotsSpanTheirOwnRanges() {
        QFETCH(QString, scaleFactor);
        QFETCH(float, valueMax);
        // The result is dereferenced unchecked, so each row needs a text that the conversion
        // accepts.
        data_.settings.inverseScale = *inverseScaleFromText(scaleFactor.toStdString());
        auto window = shownWindow();
        QVERIFY(window);
        for (const char* name : {"yLinesPlot", "xLinesPlot"}) {
            auto* plot = window->findChild<PictureBox*>(QString::fromLatin1(name));
            QVERIFY2(!blank(plot), name);
            // The time axis runs from day 0 of the first radiograph to day 400 of the third. The
            // height is negative because values grow upwards: for scale factor 2 the top is 7.5
            // and the height -15, which puts the bottom at -7.5.
            QCOMPARE(plot->imageCanvas().scale().left(), 0.0);
            QCOMPARE(plot->imageCanvas().scale().width(), 400.0);
            QCOMPARE(plot->imageCanvas().scale().top(), double(valueMax));
            QCOMPARE(plot->imageCanvas().scale().height(), -2.0 * double(valueMax));
        }
    }

    void exampleFiles_data() {
        QTest::addColumn<QString>("file");
        for (const char* file : {"P1.dat", "P2.dat", "P3.dat", "P4.dat"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }

    // Loaded and evaluated as the main window does: header and both plots are drawn.
    void exampleFiles() {
        QFETCH(QString, file);
        data_ = test::evaluatedFile(OSKAPLOT_EXAMPLES_DIR, file.toStdString());
        auto window = shownWindow();
        QVERIFY(window);
        for (const char* name : {"headerSurface", "yLinesPlot", "xLinesPlot"})
            QVERIFY2(!blank(window->findChild<PictureBox*>(QString::fromLatin1(name))), name);
        // The right edge of the time axis must be the day of the last radiograph, whose index is
        // radiographCount itself because counting starts at 1.
        auto* plot = window->findChild<PictureBox*>(QStringLiteral("xLinesPlot"));
        QCOMPARE(plot->imageCanvas().scale().left() + plot->imageCanvas().scale().width(),
                 double(data_.file.timeDays[data_.file.radiographCount]));
    }

    // The count is lowered after evaluatedFile() has analysed three radiographs, so the analysis
    // must run again. The header does not depend on a series and is still drawn.
    void singleRadiographLeavesPlotsEmpty() {
        data_.file.radiographCount = 1;
        test::analyse(data_);
        auto window = shownWindow();
        QVERIFY(window);
        QVERIFY(blank(window->findChild<PictureBox*>(QStringLiteral("yLinesPlot"))));
        QVERIFY(!blank(window->findChild<PictureBox*>(QStringLiteral("headerSurface"))));
    }

    void returnButtonDeletesWindowAndReturns() {
        int returns = 0;
        // The window deletes itself when the button is clicked, so a QPointer watches it; an
        // owning pointer would delete it a second time.
        QPointer<QWidget> window(createComparabilityWindow(context(&returns)));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("returnButton")),
                          Qt::LeftButton);
        QCOMPARE(returns, 1);
        // A deferred deletion normally waits for the event loop, which does not run again within
        // this function, so it is delivered explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
    }
};

}  // namespace oskaplot

// The class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(oskaplot::ComparabilityWindowTest)
#include "comparability_window_test.moc"
