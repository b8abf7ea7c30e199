// The program's colours, one source for every window and picture: a fixed light palette, the
// same on every desktop, so texts always contrast with the windows' painted light backgrounds
// and saved figures look alike wherever they were made. The pictures take its text-area
// colours; only Qt Gui is needed, so the batch tool's figures take them too.
#pragma once

#include <QColor>
#include <QPalette>

namespace oskaplot {

// The light grey of a plain desktop, white text areas, black text: the colours the windows were
// designed in.
const QPalette& programPalette();

// Makes the program's palette the application's and keeps it there, also when the desktop's
// palette arrives later (a dark scheme, a style with dark colours, a palette set on the
// application): every window, dialog and menu, and the style's cached images, share it.
void keepProgramPalette();

// The text-area colour and text colour of the program's palette, which the pictures are
// painted in.
QColor systemWindowColour();
QColor systemWindowTextColour();

}  // namespace oskaplot
