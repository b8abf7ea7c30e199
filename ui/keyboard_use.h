// What the keyboard does in the windows beyond Qt's defaults: Enter presses a focused button as
// Space does, and Tab goes through the controls in the order the eye reads them.
#pragma once

#include <QList>

class QWidget;

namespace oskaplot {

// Every push button inside `window` (now) is pressed by Enter or Return when it has the focus.
void pressButtonsOnEnter(QWidget* window);

// The tab order of `controls`, first to last.
void setTabOrder(const QList<QWidget*>& controls);

// Orders the controls inside `window` that take the focus by Tab as they are read: rows from
// top to bottom (a control starting above the middle of a row's first one belongs to that row),
// each row from left to right.
void setReadingTabOrder(QWidget* window);

}  // namespace oskaplot
