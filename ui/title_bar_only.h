// Windows without a control box: a title bar without system menu, minimise, maximise and close
// buttons, the way out being the window's own END or return button.
#pragma once

#include <Qt>

class QWidget;

namespace oskaplot {

// The flags that ask the toolkit for such a title bar.
inline constexpr Qt::WindowFlags kTitleBarOnly =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

enum class WindowBorder { Fixed, Sizeable };

// Asks the window manager, each time the window is shown, for a title bar alone: on X11 the
// toolkit's flags become only function hints, which many window managers take as "all buttons",
// so the decoration hints are set as well. Openbox draws minimise and maximise buttons whatever
// those hints say and leaves them out only for a toolbar window, so under openbox the window is
// given that type too (close stays there). A close the window manager still sends reaches the
// window's closeEvent as before. A window minimised all the same (by a key of the window
// manager, say) is shown again at once: without a taskbar nothing would bring it back.
void askForTitleBarOnly(QWidget* window, WindowBorder border);

}  // namespace oskaplot
