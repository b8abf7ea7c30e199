/*
 * Converts twips to whole pixels and pixels back to fractional twips, with a factor per axis read
 * from the primary screen on every call. At 96 DPI a pixel is 15 twips.
 */
#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace oskaplot {

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kFallbackDpi = 96;

// Null without a GUI application, as under a plain QCoreApplication, which selects the fallback
// DPI.
QScreen* screen() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::primaryScreen()
               : nullptr;
}

int toInt(double pixels) {
    return static_cast<int>(std::lround(pixels));
}

}  // namespace

double pixelsPerTwipX() {
    const QScreen* s = screen();
    return (s ? s->logicalDotsPerInchX() : kFallbackDpi) / kTwipsPerInch;
}

double pixelsPerTwipY() {
    const QScreen* s = screen();
    return (s ? s->logicalDotsPerInchY() : kFallbackDpi) / kTwipsPerInch;
}

int twipsToPixelsX(double twips) {
    return toInt(twips * pixelsPerTwipX());
}

int twipsToPixelsY(double twips) {
    return toInt(twips * pixelsPerTwipY());
}

double pixelsToTwipsX(double pixels) {
    return pixels / pixelsPerTwipX();
}

double pixelsToTwipsY(double pixels) {
    return pixels / pixelsPerTwipY();
}

// Edges are not rounded together: at 96 DPI left 22 and width 22 give 1 pixel each, though 44
// twips round to 3.
QRect twipsRect(double left, double top, double width, double height) {
    return {twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width),
            twipsToPixelsY(height)};
}

QSize twipsSize(double width, double height) {
    return {twipsToPixelsX(width), twipsToPixelsY(height)};
}

}  // namespace oskaplot
