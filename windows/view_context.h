// What a view window gets from the main window when it opens: the evaluated file it shows (a
// copy of its own), the user's regional settings, today's date, the way back, the way to change
// the no-cup-symbol marks and a way to warn the user over the main window.
#pragma once

#include <functional>
#include <string>

#include "core/analysis/evaluation.h"

class QString;
class QWidget;

namespace oskaplot {

struct ViewContext {
    Evaluation data;
    char decimalSeparator = '.';         // of the user's regional settings
    std::string today;                   // the current date as mm-dd-yyyy
    std::function<void()> returnToMain;  // shows the main window again
    std::function<void(const NoCupSymbolMarks&)> changeNoCupSymbolMarks;
    // A warning in a message box over the main window, its text shown as typed; for a view
    // that cannot be opened.
    std::function<void(const QString& text)> warn;
};

// Creates a view window (a top-level widget, not yet shown) on the evaluated file, or null
// when it cannot (having warned). The window deletes itself when its return button is pressed,
// then calls returnToMain.
using ViewFactory = std::function<QWidget*(const ViewContext&)>;

struct ViewFactories {
    ViewFactory graphics;
    ViewFactory path;
    ViewFactory table;
    ViewFactory comparability;
};

}  // namespace oskaplot
