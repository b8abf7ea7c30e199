// The capture on a real X server with a window manager (run through with_window_manager.sh):
// the picture holds the window's frame and title bar, not only its contents.
#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>
#include <QtTest>

#include "print/hardcopy.h"

namespace oskaplot {

class FrameCaptureTest : public QObject {
    Q_OBJECT

private slots:
    void pictureIncludesFrameAndTitleBar();
};

void FrameCaptureTest::pictureIncludesFrameAndTitleBar() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server with a window manager");

    QWidget window;
    window.setWindowTitle(QStringLiteral("Frame capture"));
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 200, 0));
    window.setPalette(palette);
    window.setGeometry(100, 100, 300, 200);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window manager frames the window a little after mapping it.
    if (!QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }, 5000))
        QSKIP("the window got no frame; no window manager is running");
    QTest::qWait(300);

    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    const QImage picture = captureActiveWindow(&window);
    QCOMPARE(picture.size(), frame.size());
    QVERIFY(frame.height() > client.height());

    // The client area sits inside the picture where the frame leaves it; the title bar is
    // above it and is not the window's own colour.
    const QPoint inside = client.center() - frame.topLeft();
    QCOMPARE(picture.pixelColor(inside), QColor(0, 200, 0));
    const QPoint titleBar(frame.width() / 2, (client.top() - frame.top()) / 2);
    QVERIFY(picture.pixelColor(titleBar) != QColor(0, 200, 0));
    QCOMPARE(QGuiApplication::clipboard()->image().size(), frame.size());
}

}  // namespace oskaplot

QTEST_MAIN(oskaplot::FrameCaptureTest)
#include "frame_capture_test.moc"
