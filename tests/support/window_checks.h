// Checks of window properties shared by the window tests.
#pragma once

#include <QWidget>

namespace oskaplot::testing {

// A window without a control box: a title bar with neither system menu nor close, minimise or
// maximise button.
inline bool asksForTitleBarOnly(const QWidget& window) {
    const Qt::WindowFlags flags = window.windowFlags();
    return flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowTitleHint) &&
           !(flags &
             (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
}

}  // namespace oskaplot::testing
