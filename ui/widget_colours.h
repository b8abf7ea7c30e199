// Small helpers every window uses for its controls' colours and texts.
#pragma once

#include <QColor>
#include <QString>
#include <string>

#include "ui/system_colours.h"

class QLabel;
class QWidget;

namespace oskaplot {

// Background and text colour of a label or picture box, filled by the control itself.
void setColours(QWidget* widget, QColor background, QColor text);

// Fills a window's background with a colour without giving the window a palette of its own:
// its controls then keep the application's palette, and with it the style's cached pixmaps,
// which would otherwise be drawn and cached anew for every window opened.
void paintBackground(QWidget* window, QColor colour);

// Captions and values stand at the top left of their rectangles, so a caption and the value box
// beside it (same top in the layout) share a line whatever their heights.
inline constexpr Qt::Alignment kTextAlignment = Qt::AlignLeft | Qt::AlignTop;

// A label showing its caption that way, as plain text.
QLabel* newCaptionLabel(const QString& caption, QWidget* parent);

// The core's display texts are UTF-8.
QString fromUtf8(const std::string& text);

}  // namespace oskaplot
