/*
 * Turns a window into a grey picture on one printed page. The picture is read from the screen when
 * the window has a frame, else rendered by the widget itself, and passes through the clipboard. It
 * then becomes a bottom-up bitmap that the toolkit-free arithmetic greys and perhaps turns, and
 * goes back to an image for painting. Inside these steps a failure travels as a null image; only
 * the outermost function makes a result text of it.
 */
#include "print/hardcopy.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstring>

#include "print/hardcopy_core.h"

namespace oskaplot {

namespace {

// Format_BGR888 already has the bitmap's byte order, so whole lines can be copied. Only 3 * width
// bytes go over per row, because the two strides need not agree; the bitmap's padding stays zero.
ColourBitmap toColourBitmap(const QImage& picture) {
    const QImage bgr = picture.convertToFormat(QImage::Format_BGR888);
    ColourBitmap bitmap = ColourBitmap::blank(bgr.width(), bgr.height());
    for (int r = 0; r < bitmap.height; ++r) {
        // Bitmap rows run bottom-up, image lines top-down.
        std::memcpy(&bitmap.bytes[static_cast<std::size_t>(r) * bitmap.stride],
                    bgr.constScanLine(bitmap.height - 1 - r),
                    static_cast<std::size_t>(3 * bitmap.width));
    }
    return bitmap;
}

QImage toImage(const GreyBitmap& grey) {
    QImage image(grey.width, grey.height, QImage::Format_Grayscale8);
    // A bitmap without pixels gives a null image.
    if (image.isNull()) return {};
    for (int y = 0; y < grey.height; ++y) {
        std::memcpy(image.scanLine(y),
                    &grey.bytes[static_cast<std::size_t>(grey.height - 1 - y) * grey.stride],
                    static_cast<std::size_t>(grey.width));
    }
    return image;
}

// Lets a freshly shown window be mapped, framed and painted before the screen is read.
void settle(QWindow* handle) {
    // The loop body runs at least once, so pending events are handled even for a window already
    // exposed. A window that is never exposed ends the wait after about a second.
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (!handle->isExposed() && timer.elapsed() < 1000);
}

QImage grabWithFrame(QWidget* window) {
    QWindow* handle = window->windowHandle();
    // A null result sends captureActiveWindow to the widget's own rendering.
    if (!handle || !window->isVisible()) return {};
    settle(handle);
    const QRect frame = window->frameGeometry();
    // Without a window manager's frame the widget itself gives the cleaner picture.
    if (frame.size() == window->geometry().size()) return {};
    QScreen* screen = handle->screen();
    if (!screen) return {};
    // The frame lies in desktop coordinates, the grab counts from the screen's corner: a frame at
    // x 2000 on a screen starting at 1920 is grabbed at 80.
    const QPoint at = frame.topLeft() - screen->geometry().topLeft();
    const QImage shot =
        screen->grabWindow(0, at.x(), at.y(), frame.width(), frame.height()).toImage();
    // The shot is in device pixels: a 400 x 300 frame at ratio 2 must give 800 x 600, and any
    // other size is refused.
    if (shot.isNull() || shot.size() != frame.size() * shot.devicePixelRatio()) return {};
    return shot;
}

// The grey page picture, turned when a landscape picture meets a portrait printable area.
QImage hardcopyGreyImage(const QImage& picture, int availableWidth, int availableHeight) {
    if (picture.isNull()) return {};
    const PageGeometry area{0, 0, availableWidth, availableHeight};
    const bool turn = needsQuarterTurn(area, picture.width(), picture.height());
    return toImage(toGrey(toColourBitmap(picture), turn));
}

}  // namespace

QString defaultPrinterName() {
    return QPrinterInfo::defaultPrinterName();
}

QImage captureActiveWindow(QWidget* window) {
    if (!window) window = QApplication::activeWindow();
    if (!window) return {};
    // A child widget stands for the whole window it sits in.
    window = window->window();
    QImage picture = grabWithFrame(window);
    if (picture.isNull()) picture = window->grab().toImage();
    if (picture.isNull()) return {};
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setImage(picture);
    const QImage held = clipboard->image();
    // A platform without a clipboard must not cost the hardcopy.
    return held.isNull() ? picture : held;
}

bool printHardcopyPage(QPrinter& printer, const QImage& picture) {
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const PageGeometry page = pageGeometry(paper.width(), paper.height());
    const QImage grey = hardcopyGreyImage(picture, page.availableWidth, page.availableHeight);
    const PictureSize size = fitToArea(page, grey.width(), grey.height());
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // Without smoothing, scaling repeats or drops pixels and blends no new grey levels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRect(page.marginX, page.marginY, size.width, size.height), grey);
    return painter.end();
}

QString printWindowHardcopy(QWidget* window, const HardcopyServices& services) {
    const QString name = services.printerName();
    if (name.isEmpty()) return kNoPrinterFound;
    const QImage picture = services.capture(window);
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) return kCaptureFailed;
    // A printer unknown to the printing system would silently print elsewhere.
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull()) return kPrintFailed;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Hardcopy"));
    // Puts the painter's origin at the paper's corner; printHardcopyPage relies on it, since it
    // adds the margins itself.
    printer.setFullPage(true);
    return printHardcopyPage(printer, picture) ? QString() : kPrintFailed;
}

}  // namespace oskaplot
