// The system's colours of text areas, which the pictures are painted in; they need only Qt Gui,
// so the batch tool's figures take them too.
#pragma once

#include <QColor>

namespace oskaplot {

// The system's window colour and window-text colour (of text areas, not of dialogs).
QColor systemWindowColour();
QColor systemWindowTextColour();

}  // namespace oskaplot
