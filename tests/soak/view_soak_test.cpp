// Soak of the four views driven through the main window's real buttons: each view opened and
// left many times, and resized many times, must neither crash nor leak, and must leave the heap
// where it was after a warm-up round. Leak detection itself comes from the sanitizer build.
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "app/view_factories.h"
#include "tests/soak/heap_in_use.h"
#include "tests/windows/main/main_window_fixture.h"
#include "ui/picture_box.h"

namespace oskaplot {

namespace {

constexpr int kRounds = 500;

// Growth allowed after the warm-up round: Qt's font, glyph and text layout caches may still
// take a little on later rounds, and the allocator's bookkeeping moves by a few pages. A view
// that is not destroyed costs hundreds of kilobytes each round, and even one kilobyte lost per
// round adds up to more than this over the soak.
std::size_t allowedGrowth(std::size_t baseline) {
    return baseline / 50 + 256 * 1024;
}

void processEventsAndDeletes() {
    QApplication::processEvents();
    // Views delete themselves later; this is the point the event loop would reach next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

bool drawn(PictureBox* picture) {
    const QImage& image = picture->imageCanvas().image();
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first) return true;
    return false;
}

}  // namespace

class ViewSoakTest : public QObject {
    Q_OBJECT
private:
    testing::TemporaryPlaces places_;
    std::unique_ptr<testing::WindowUnderTest> main_;

    // The one visible top-level window besides the main window, or null.
    QWidget* openedView() const {
        QWidget* found = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget == main_->window.get() || !widget->isVisible()) continue;
            if (found) return nullptr;
            found = widget;
        }
        return found;
    }

    QWidget* openView(const QString& button) {
        QTest::mouseClick(main_->button(button.toLatin1().constData()), Qt::LeftButton);
        QApplication::processEvents();
        return openedView();
    }

    // Leaves the view by its return button; true when it is gone and the main window is back.
    bool leaveView(QWidget* view, const QString& returnButton) {
        QPointer<QWidget> watched(view);
        auto* button = view->findChild<QPushButton*>(returnButton);
        if (!button) return false;
        QTest::mouseClick(button, Qt::LeftButton);
        processEventsAndDeletes();
        return watched.isNull() && main_->window->isVisible();
    }

    static void addViewRows() {
        QTest::addColumn<QString>("viewButton");
        QTest::addColumn<QString>("returnButton");
        QTest::newRow("graphics") << "graphicsButton"
                                  << "returnButton";
        QTest::newRow("kineplot") << "pathButton"
                                  << "returnButton";
        QTest::newRow("table") << "tableButton"
                               << "returnButton";
        QTest::newRow("comparability") << "comparabilityButton"
                                       << "returnButton";
    }

    static void verifyHeapKept(std::size_t baseline, const char* what) {
        const std::size_t after = testing::heapInUse();
        qInfo("%s: heap %zu -> %zu bytes, resident set %zu bytes", what, baseline, after,
              testing::residentSet());
        QVERIFY2(after <= baseline + allowedGrowth(baseline),
                 qPrintable(QStringLiteral("the heap grew by %1 bytes").arg(after - baseline)));
    }

private slots:
    void initTestCase() {
        // The style's pixmap cache keeps its default size: its keys include the palette, so a
        // view that brought new palettes each time would fill it by megabytes over the soak.
        main_ = std::make_unique<testing::WindowUnderTest>(places_.places, allViewFactories());
        QVERIFY(main_->load(QStringLiteral(OSKAPLOT_EXAMPLES_DIR), QStringLiteral("P1.dat")));
        QVERIFY(main_->messages.isEmpty());
        QVERIFY(main_->button("graphicsButton")->isVisibleTo(main_->window.get()));
    }

    void openAndLeave_data() { addViewRows(); }
    void openAndLeave() {
        QFETCH(QString, viewButton);
        QFETCH(QString, returnButton);
        const int topLevels = QApplication::topLevelWidgets().size();
        std::size_t baseline = 0;
        for (int round = 1; round <= kRounds; ++round) {
            QWidget* view = openView(viewButton);
            QVERIFY2(view, qPrintable(QStringLiteral("no view open in round %1").arg(round)));
            QVERIFY(!main_->window->isVisible());
            QVERIFY2(leaveView(view, returnButton),
                     qPrintable(QStringLiteral("view not left in round %1").arg(round)));
            if (round == 1) baseline = testing::heapInUse();
            if (round % 50 == 0) qInfo("TRACE %d %zu", round, testing::heapInUse());
        }
        QCOMPARE(QApplication::topLevelWidgets().size(), topLevels);
        verifyHeapKept(baseline, "open and leave");
    }

    void resize_data() { addViewRows(); }
    void resize() {
        QFETCH(QString, viewButton);
        QFETCH(QString, returnButton);
        QWidget* view = openView(viewButton);
        QVERIFY(view);
        const QSize sizes[] = {view->size() * 5 / 4, view->size() * 3 / 4};
        std::size_t baseline = 0;
        for (int round = 1; round <= kRounds; ++round) {
            const QSize size = sizes[round % 2];
            view->resize(size);
            QApplication::processEvents();
            QCOMPARE(view->size(), size);
            if (round == 2) baseline = testing::heapInUse();  // both sizes seen once
        }
        const QList<PictureBox*> pictures = view->findChildren<PictureBox*>();
        QVERIFY(!pictures.isEmpty());
        bool anyDrawn = false;
        for (PictureBox* picture : pictures) {
            // Every resize clears the pictures; each must hold an image of its new size, and
            // the last redraw must have put something on them.
            QCOMPARE(picture->imageCanvas().image().size(), picture->contentsRect().size());
            anyDrawn = anyDrawn || drawn(picture);
        }
        QVERIFY(anyDrawn);
        verifyHeapKept(baseline, "resize");
        QVERIFY(leaveView(view, returnButton));
    }

    void cleanupTestCase() {
        main_.reset();
        processEventsAndDeletes();
    }
};

}  // namespace oskaplot

QTEST_MAIN(oskaplot::ViewSoakTest)
#include "view_soak_test.moc"
