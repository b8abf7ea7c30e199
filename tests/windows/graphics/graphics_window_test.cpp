/*
 * Opens the graphics window on an evaluated file and checks what a user sees: frame, captions,
 * control positions, which quarters are shown and whether their graphs contain any drawing. Qt
 * Test runs init before each test function and data row, which resets data_; a test then alters
 * data_ if it needs to and only afterwards calls context(), which hands the data to
 * createGraphicsWindow. Tests that read visibility or laid-out positions show the window first and
 * wait until it is exposed, and after a resize they let processEvents deliver the pending events.
 */
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "core/data/load.h"
#include "tests/support/evaluated_file.h"
#include "tests/support/image_checks.h"
#include "tests/support/window_checks.h"
#include "ui/picture_box.h"
#include "ui/twips.h"
#include "windows/graphics/graphics_window.h"

namespace oskaplot {

namespace {

// Four radiographs over two years, all comparable, with wear and angle data.
Evaluation evaluatedFile() {
    Evaluation data;
    data.file.patientLabel = "Meier Hans 1942";
    data.file.sideOfProsthesis = "left";
    data.file.radiographCount = 4;
    data.file.observationMonths = 24;
    data.settings.compLimitMm = 1;
    data.settings.overlapMap = true;
    for (int i = 1; i <= 4; ++i) {
        // Integer division gives days 0, 243, 486 and 730, so the last radiograph falls exactly on
        // the end of the second year.
        data.file.timeDays[i] = static_cast<float>((i - 1) * 730 / 3);
        for (auto* lines : {&data.file.yLineDistances, &data.file.xLineDistances})
            for (RadiographArray<float>& d : *lines) d[i] = 40;
        for (Parameter p : kAllParameters)
            data.file.series(p).raw[i] = 0.5f * static_cast<float>(i);
    }
    // Runs last because it evaluates the file and settings filled in above. A test that later
    // changes them needs another call if the analysis is to follow.
    test::analyse(data);
    return data;
}

QSize clientArea() {
    return twipsSize(8868, 6552);
}

// Every pixel of the picture's image the same colour: nothing drawn.
bool blank(PictureBox* picture) {
    return !test::hasInk(picture->imageCanvas().image());
}

}  // namespace

class GraphicsWindowTest : public QObject {
    Q_OBJECT
private:
    Evaluation data_;
    // Takes data_ as it is at the call, so a test changes data_ beforehand. The callback keeps the
    // pointer, not the number: the caller's int must still exist when the window returns, and with
    // null the return is simply not counted.
    ViewContext context(int* returns = nullptr) {
        ViewContext ctx;
        ctx.data = data_;
        ctx.today = "01-02-2027";
        ctx.returnToMain = [returns] {
            if (returns) ++*returns;
        };
        return ctx;
    }

private slots:
    void init() { data_ = evaluatedFile(); }

    void windowFrame() {
        // createGraphicsWindow returns a bare pointer, and the test takes ownership. That fits
        // only while the return button is not pressed, since pressing it makes the window delete
        // itself.
        std::unique_ptr<QWidget> window(createGraphicsWindow(context()));
        QCOMPARE(window->windowTitle(), QStringLiteral("OSKAPLOT 2001 - GRAPHICS WINDOW"));
        QCOMPARE(window->size(), clientArea());
        QVERIFY(testing::asksForTitleBarOnly(*window));
        // White between the graphs; the return button flat light grey.
        const QImage drawn = window->grab().toImage();
        // The left graph ends at 120 + 4215 = 4335 twips and the right one begins at 4560, so a
        // point near 4450 lies in the gap between them.
        QCOMPARE(QColor(drawn.pixel(twipsRect(4400, 1500, 100, 100).center())), QColor(Qt::white));
        auto* back = window->findChild<QPushButton*>(QStringLiteral("returnButton"));
        QVERIFY(test::flatFace(back->grab().toImage(), QColor(0xC0, 0xC0, 0xC0)));
    }

    // A 200-character name gives way at every window width: the side stays inside the header,
    // the tooltip has the name in full.
    void longNameLeavesTheSideInSight() {
        const std::string name = std::string(183, 'M') + " Erika 03.07.1938";
        data_.file.patientLabel = name;
        std::unique_ptr<QWidget> window(createGraphicsWindow(context()));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* patient = window->findChild<QLabel*>(QStringLiteral("patientLabel"));
        for (const QSize size : {clientArea(), clientArea() / 2, clientArea() * 2}) {
            window->resize(size);
            QCoreApplication::processEvents();
            QVERIFY(patient->text().endsWith(QStringLiteral(" / SIDE OF PROSTHESES: left")));
            QVERIFY(window->rect().contains(patient->geometry()));
            // A label whose size hint fits its width shows its whole text, so this tells a name
            // that was really shortened from a text that is merely clipped at the edge.
            QVERIFY(patient->sizeHint().width() <= patient->width());
            QVERIFY(patient->toolTip().contains(QString::fromStdString(name)));
        }
    }

    // The rectangles are in twips. A width of 0 marks a label that sizes itself, for which only
    // the position is compared with the design. An empty caption means that a label's text is not
    // checked; the buttons are compared in either case.
    void controlsAtDesign_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("caption");
        QTest::newRow("xMigrationTitle") << "xMigrationTitle" << QRect(120, 480, 4212, 252)
                                         << " X-MIGRATION: HEAD/CUP (dashed)  + = lateral ";
        QTest::newRow("yMigrationTitle") << "yMigrationTitle" << QRect(4560, 480, 4212, 252)
                                         << " Y-MIGRATION: HEAD/CUP (dashed) + = cranial";
        QTest::newRow("cupAngleTitle") << "cupAngleTitle" << QRect(120, 3360, 4212, 252)
                                       << " CUP: INCLINATION + ANTEVERSION (dashed)";
        QTest::newRow("wearTitle") << "wearTitle" << QRect(4560, 3360, 4212, 252)
                                   << "  WEAR: X and Y (dashed)   + = medial / cranial";
        QTest::newRow("xMigrationGraph")
            << "xMigrationGraph" << QRect(120, 720, 4215, 2415) << QString();
        QTest::newRow("yMigrationGraph")
            << "yMigrationGraph" << QRect(4560, 720, 4215, 2415) << QString();
        QTest::newRow("cupAngleGraph")
            << "cupAngleGraph" << QRect(120, 3600, 4215, 2415) << QString();
        QTest::newRow("wearGraph") << "wearGraph" << QRect(4560, 3600, 4215, 2415) << QString();
        QTest::newRow("returnButton")
            << "returnButton" << QRect(120, 6120, 2052, 372) << "<<  FILE MENUE";
        QTest::newRow("printButton")
            << "printButton" << QRect(2280, 6120, 2052, 372) << "PRINT GRAPHICS";
        // Self-sizing header labels: only the position is designed.
        QTest::newRow("patientLabel") << "patientLabel" << QRect(120, 0, 0, 0) << QString();
        QTest::newRow("periodLabel") << "periodLabel" << QRect(120, 240, 0, 0) << QString();
        QTest::newRow("timeLimitLabel") << "timeLimitLabel" << QRect(4560, 240, 0, 0) << QString();
        QTest::newRow("timeScaleLabel") << "timeScaleLabel" << QRect(4560, 6240, 0, 0) << QString();
        QTest::newRow("compLimitLabel") << "compLimitLabel" << QRect(7200, 240, 0, 0) << QString();
    }

    // At the design size and at twice it, every control keeps its share of the client area;
    // the header labels move but keep their natural size.
    void controlsAtDesign() {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, caption);
        std::unique_ptr<QWidget> window(createGraphicsWindow(context()));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* control = window->findChild<QWidget*>(name);
        QVERIFY(control);
        const bool selfSizing = twips.width() == 0;
        // Taken at the design size, before the resizes below, so the later comparisons show that a
        // header label moves without growing.
        const QSize natural = control->size();
        for (int factor : {1, 2}) {
            window->resize(clientArea() * factor);
            QCoreApplication::processEvents();
            const QRect expected = twipsRect(twips.x() * factor, twips.y() * factor,
                                             twips.width() * factor, twips.height() * factor);
            const QRect actual = control->geometry();
            // One pixel of tolerance absorbs rounding: the expected rectangle is converted from
            // the enlarged twips, while the control's real geometry is in whole pixels of the
            // resized window.
            QVERIFY2(std::abs(actual.x() - expected.x()) <= 1, qPrintable(name));
            QVERIFY2(std::abs(actual.y() - expected.y()) <= 1, qPrintable(name));
            if (selfSizing) {
                QCOMPARE(actual.size(), natural);
            } else {
                QVERIFY2(std::abs(actual.width() - expected.width()) <= 1, qPrintable(name));
                QVERIFY2(std::abs(actual.height() - expected.height()) <= 1, qPrintable(name));
            }
        }
        if (auto* label = qobject_cast<QLabel*>(control); label && !caption.isEmpty())
            QCOMPARE(label->text(), caption);
        if (auto* button = qobject_cast<QPushButton*>(control)) QCOMPARE(button->text(), caption);
    }

    void titleColours() {
        std::unique_ptr<QWidget> window(createGraphicsWindow(context()));
        for (const char* name :
             {"xMigrationTitle", "yMigrationTitle", "cupAngleTitle", "wearTitle"}) {
            auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
            QCOMPARE(label->palette().color(QPalette::Window), QColor(0x00, 0x00, 0x40));
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
            // A plain child widget fills itself with its palette's Window colour only when this
            // flag is set; otherwise the parent's background would show through and the dark blue
            // checked above would not be seen.
            QVERIFY(label->autoFillBackground());
        }
    }

    void headerCaptions() {
        // 1825 days are five years of 365 days, hence the 60 months expected below. The 24 months
        // and the 1 mm come from evaluatedFile.
        data_.settings.timeLimitDays = 1825;
        std::unique_ptr<QWidget> window(createGraphicsWindow(context()));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const auto text = [&window](const char* name) {
            return window->findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        QCOMPARE(text("patientLabel"),
                 QStringLiteral("PATIENT: Meier Hans 1942 / SIDE OF PROSTHESES: left"));
        QCOMPARE(text("periodLabel"), QStringLiteral("PERIOD OF OBSERVATION: 24 months"));
        QCOMPARE(text("timeLimitLabel"), QStringLiteral("TIME LIMIT: 60 months"));
        QCOMPARE(text("timeScaleLabel"), QStringLiteral("TIME SCALE: 1 tick = 3 months"));
        QCOMPARE(text("compLimitLabel"), QStringLiteral("COMP LIMIT: 1 mm"));
    }

    void missingDataLeavesQuartersEmpty_data() {
        QTest::addColumn<bool>("angles");
        QTest::addColumn<bool>("wear");
        QTest::newRow("all data") << true << true;
        QTest::newRow("no wear") << true << false;
        QTest::newRow("no angles") << false << true;
    }

    void missingDataLeavesQuartersEmpty() {
        QFETCH(bool, angles);
        QFETCH(bool, wear);
        // A kind of data no radiograph has.
        for (int i = 1; i <= data_.file.radiographCount; ++i) {
            // The flags change after init has analysed the file and no new analysis follows here,
            // so the expected visibility rests on the missing flags and not on the curves.
            data_.file.inclination.missing[i] = data_.file.anteversion.missing[i] = angles ? 0 : 1;
            data_.file.wearX.missing[i] = data_.file.wearY.missing[i] = wear ? 0 : 1;
        }
        std::unique_ptr<QWidget> window(createGraphicsWindow(context()));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // A child counts as visible only when its window is shown too, so the window has to be on
        // screen before this is asked.
        const auto visible = [&window](const char* name) {
            return window->findChild<QWidget*>(QString::fromLatin1(name))->isVisible();
        };
        QCOMPARE(visible("cupAngleTitle"), angles);
        QCOMPARE(visible("cupAngleGraph"), angles);
        QCOMPARE(visible("wearTitle"), wear);
        QCOMPARE(visible("wearGraph"), wear);
        // Nothing moves up into an empty place.
        const QRect lowerRight = twipsRect(4560, 3600, 4215, 2415);
        // The place is checked in each row, also when the wear graph is hidden. The row without
        // angles is the telling one: the lower left quarter is free there, and the wear graph must
        // still stay on the right.
        QCOMPARE(window->findChild<QWidget*>(QStringLiteral("wearGraph"))->geometry(), lowerRight);
    }

    void exampleFiles_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("angles");
        QTest::addColumn<bool>("wear");
        QTest::newRow("complete") << "P1.dat" << true << true;
        QTest::newRow("no wear") << "P2.dat" << true << false;
        QTest::newRow("no angles") << "P3.dat" << false << true;
        QTest::newRow("short") << "P4.dat" << true << true;
    }

    // Loaded and evaluated as the main window does: the quarters of missing data stay empty,
    // every shown graph is drawn.
    void exampleFiles() {
        QFETCH(QString, file);
        QFETCH(bool, angles);
        QFETCH(bool, wear);
        // Replaces the data that init prepared. The test:: prefix matters, because the unqualified
        // name is the local function without arguments.
        data_ = test::evaluatedFile(OSKAPLOT_EXAMPLES_DIR, file.toStdString());
        std::unique_ptr<QWidget> window(createGraphicsWindow(context()));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const std::pair<const char*, bool> graphs[] = {{"xMigrationGraph", true},
                                                       {"yMigrationGraph", true},
                                                       {"cupAngleGraph", angles},
                                                       {"wearGraph", wear}};
        for (const auto& [name, shown] : graphs) {
            auto* picture = window->findChild<PictureBox*>(QString::fromLatin1(name));
            QCOMPARE(picture->isVisible(), shown);
            if (shown) QVERIFY(!blank(picture));
        }
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("cupAngleTitle"))->isVisible(), angles);
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("wearTitle"))->isVisible(), wear);
    }

    void graphsDrawnAfterShowAndResize() {
        std::unique_ptr<QWidget> window(createGraphicsWindow(context()));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        for (const char* name :
             {"xMigrationGraph", "yMigrationGraph", "cupAngleGraph", "wearGraph"}) {
            auto* picture = window->findChild<PictureBox*>(QString::fromLatin1(name));
            // The image has to fill the area inside the picture's frame pixel for pixel. The size
            // alone would also fit an image that was created but not drawn on, hence the check for
            // ink after it.
            QCOMPARE(picture->imageCanvas().image().size(), picture->contentsRect().size());
            QVERIFY2(!blank(picture), name);
        }
        // At one and a half times the design size an image kept from the first showing would be
        // too small, so the checks below pass only if the picture was given a new image and drawn
        // again.
        window->resize(clientArea() * 3 / 2);
        QCoreApplication::processEvents();
        auto* picture = window->findChild<PictureBox*>(QStringLiteral("xMigrationGraph"));
        QCOMPARE(picture->imageCanvas().image().size(), picture->contentsRect().size());
        QVERIFY(!blank(picture));
    }

    void singleRadiographOpensWithEmptyGraphs() {
        // init analysed four radiographs, so the analysis is repeated for the single one. One
        // radiograph spans no time, which leaves the graph without a time range to draw over, and
        // its image stays one colour. The period still reads 24 months because it follows
        // observationMonths, not the number of radiographs.
        data_.file.radiographCount = 1;
        test::analyse(data_);
        std::unique_ptr<QWidget> window(createGraphicsWindow(context()));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(blank(window->findChild<PictureBox*>(QStringLiteral("xMigrationGraph"))));
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("periodLabel"))->text(),
                 QStringLiteral("PERIOD OF OBSERVATION: 24 months"));
    }

    void returnButtonDeletesWindowAndReturns() {
        int returns = 0;
        // The window deletes itself on return, so an owning pointer would delete it a second time.
        // QPointer does not own it and turns null when the window is destroyed, which the last
        // check reads.
        QPointer<QWidget> window(createGraphicsWindow(context(&returns)));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("returnButton")),
                          Qt::LeftButton);
        QCOMPARE(returns, 1);
        // Both outcomes are allowed at this point: already deleted, or hidden and waiting for
        // deletion.
        QVERIFY(window.isNull() || !window->isVisible());
        // A deletion requested with deleteLater is normally carried out by the event loop, and the
        // test does not return to one before its last check. Sending the DeferredDelete events by
        // hand carries it out now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
    }
};

}  // namespace oskaplot

// Supplies main with a QApplication and runs the private slots as tests. The moc output has to be
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(oskaplot::GraphicsWindowTest)
#include "graphics_window_test.moc"
