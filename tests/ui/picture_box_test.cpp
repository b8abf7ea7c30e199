// The picture box widget: kept drawing, resize notice, and use as a window's surface.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include "ui/picture_box.h"

using namespace oskaplot;

// Checks a widget whose drawing is kept in an image: lines go in through canvas(), and the tests
// read pixels back either from the grabbed widget or straight from imageCanvas().image(). The
// image outlives hiding, is replaced by a blank one on a resize, and leaves room for a border.
// Further cases use the box as the background of a window with controls on it, and check that
// fonts come down from the window and mouse moves go up to it. Most scales are chosen so that
// drawing units can be converted to pixels by eye.
class PictureBoxTest : public QObject {
    Q_OBJECT
private slots:
    void drawingSurvivesHideAndShow();
    void resizeClearsAndNotifies();
    void borderKeepsDrawingInside();
    void controlsPaintOverTheSurface_data();
    void controlsPaintOverTheSurface();
    void printedTextFollowsTheWindowFont();
    void mouseMoveReachesTheWindowToo();
};

namespace {

class TrackingWindow : public QWidget {
public:
    // Qt drops moves made with no button pressed for a widget without mouse tracking, so without
    // this the counter would stay at 0.
    TrackingWindow() { setMouseTracking(true); }
    int moves = 0;

protected:
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
};

}  // namespace

void PictureBoxTest::drawingSurvivesHideAndShow() {
    PictureBox box;
    box.resize(100, 80);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // One unit is one pixel here, so the line at 40 must be found in pixel row 40.
    box.canvas().setScale(0, 0, 100, 80);
    box.canvas().line(0, 40, 100, 40);
    box.hide();
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QImage shown = box.grab().toImage();
    QCOMPARE(shown.pixelColor(50, 40), QColor(Qt::black));
    QCOMPARE(shown.pixelColor(50, 20), QColor(Qt::white));
}

void PictureBoxTest::resizeClearsAndNotifies() {
    PictureBox box;
    box.resize(100, 80);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.canvas().setScale(0, 0, 10, 10);
    box.canvas().line(0, 5, 10, 5);
    // The spy is attached after the box is shown, so the resize events of showing it are not
    // counted.
    QSignalSpy resized(&box, &PictureBox::resized);
    box.resize(200, 60);
    QTRY_COMPARE(resized.count(), 1);
    QCOMPARE(box.imageCanvas().image().size(), QSize(200, 60));
    // Before the resize the line crossed the middle of the image; white at the new middle shows
    // that the old drawing was not carried over.
    QCOMPARE(box.imageCanvas().image().pixelColor(100, 30), QColor(Qt::white));
    // The same scale now spans the new area.
    box.canvas().line(0, 5, 10, 5);
    // Unit 5 of 10 falls on row 30 of 60. Column 150 lies beyond the old width of 100, so the line
    // must span the new one.
    QCOMPARE(box.imageCanvas().image().pixelColor(150, 30), QColor(Qt::black));
}

void PictureBoxTest::borderKeepsDrawingInside() {
    PictureBox box;
    box.resize(50, 40);
    box.setBorder(true);
    box.setBackground(Qt::yellow);
    // One pixel of border on each side leaves 50 - 2 by 40 - 2 for drawing.
    QCOMPARE(box.imageCanvas().image().size(), QSize(48, 38));
    const QImage shown = box.grab().toImage();
    QCOMPARE(shown.pixelColor(0, 20), QColor(Qt::black));
    QCOMPARE(shown.pixelColor(1, 20), QColor(Qt::yellow));
}

void PictureBoxTest::controlsPaintOverTheSurface_data() {
    QTest::addColumn<bool>("childOfBox");
    QTest::newRow("sibling created after the box") << false;
    QTest::newRow("child of the box") << true;
}

void PictureBoxTest::controlsPaintOverTheSurface() {
    QFETCH(bool, childOfBox);
    QWidget window;
    window.resize(200, 100);
    auto* surface = new PictureBox(&window);
    surface->setGeometry(window.rect());
    surface->setBackground(Qt::yellow);
    auto* label = new QLabel(QStringLiteral("caption"), childOfBox ? surface : &window);
    // A label does not fill its background by default, and the surface would show through where
    // red is expected.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::red);
    label->setPalette(palette);
    label->setGeometry(10, 10, 60, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    surface->canvas().setScale(0, 0, 200, 100);
    surface->canvas().line(0, 15, 200, 15);  // runs under the label
    const QImage shown = window.grab().toImage();
    // The label covers columns 10 to 69 and rows 10 to 29, so this pixel lies just inside its
    // right edge.
    QCOMPARE(shown.pixelColor(68, 12), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(150, 15), QColor(Qt::black));
    QCOMPARE(shown.pixelColor(150, 60), QColor(Qt::yellow));
}

void PictureBoxTest::printedTextFollowsTheWindowFont() {
    QWidget window;
    QFont large = window.font();
    large.setPointSize(20);
    window.setFont(large);
    auto* box = new PictureBox(&window);
    // The box was created after the window's font was set and must start with it; the next change
    // has to reach a box that already exists.
    QCOMPARE(box->imageCanvas().font().pointSize(), 20);
    large.setPointSize(24);
    window.setFont(large);
    QCOMPARE(box->imageCanvas().font().pointSize(), 24);
    QFont own = large;
    own.setPointSize(9);
    box->setCanvasFont(own);
    window.setFont(large);  // an explicit canvas font stays
    large.setPointSize(30);
    window.setFont(large);
    QCOMPARE(box->imageCanvas().font().pointSize(), 9);
}

void PictureBoxTest::mouseMoveReachesTheWindowToo() {
    TrackingWindow window;
    auto* box = new PictureBox(&window);
    box->setGeometry(0, 0, 50, 50);
    QSignalSpy moved(box, &PictureBox::mouseMoved);
    // The event carries no pressed button, so the box itself must have mouse tracking on to
    // receive it.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 12), QPointF(10, 12), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toPoint(), QPoint(10, 12));
    // The box reports the move by its signal and must also let the event pass on to its parent.
    QCOMPARE(window.moves, 1);
}

QTEST_MAIN(PictureBoxTest)
#include "picture_box_test.moc"
