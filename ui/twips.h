// Twips (1440 to the inch) to pixels at the screen's logical resolution, so every control is
// placed from the twips of its window's design.
#pragma once

#include <QRect>
#include <QSize>

namespace oskaplot {

// Pixels per twip horizontally and vertically, from the primary screen's logical DPI
// (96 DPI when there is no screen).
double pixelsPerTwipX();
double pixelsPerTwipY();

int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
double pixelsToTwipsX(double pixels);
double pixelsToTwipsY(double pixels);

// A rectangle and a size given in twips, in pixels.
QRect twipsRect(double left, double top, double width, double height);
QSize twipsSize(double width, double height);

}  // namespace oskaplot
