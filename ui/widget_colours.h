// Small helpers every window uses for its controls' colours and texts.
#pragma once

#include <QColor>
#include <QString>
#include <string>

class QWidget;

namespace oskaplot {

// The system's window colour and window-text colour (of text areas, not of dialogs).
QColor systemWindowColour();
QColor systemWindowTextColour();

// Background and text colour of a label or picture box, filled by the control itself.
void setColours(QWidget* widget, QColor background, QColor text);

// The core's display texts are UTF-8.
QString fromUtf8(const std::string& text);

}  // namespace oskaplot
