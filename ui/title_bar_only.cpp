#include "ui/title_bar_only.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#if OSKAPLOT_WITH_XCB
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

namespace oskaplot {

namespace {

#if OSKAPLOT_WITH_XCB
// The window-manager hints property of the Motif convention: flags, functions, decorations,
// input mode, status.
constexpr uint32_t kHintsFunctions = 1u << 0;
constexpr uint32_t kHintsDecorations = 1u << 1;
constexpr uint32_t kFunctionResize = 1u << 1;
constexpr uint32_t kFunctionMove = 1u << 2;
constexpr uint32_t kDecorationBorder = 1u << 1;
constexpr uint32_t kDecorationResizeHandle = 1u << 2;
constexpr uint32_t kDecorationTitle = 1u << 3;

void setHints(QWidget* window, WindowBorder border) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    xcb_connection_t* connection = x11->connection();
    constexpr char kName[] = "_MOTIF_WM_HINTS";
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, std::strlen(kName), kName);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) return;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    const bool sizeable = border == WindowBorder::Sizeable;
    const std::array<uint32_t, 5> hints = {
        kHintsFunctions | kHintsDecorations, kFunctionMove | (sizeable ? kFunctionResize : 0u),
        kDecorationBorder | kDecorationTitle | (sizeable ? kDecorationResizeHandle : 0u), 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), atom, atom, 32, hints.size(),
                        hints.data());
    xcb_flush(connection);
}
#else
void setHints(QWidget*, WindowBorder) {}
#endif

// The toolkit writes its own hints whenever it creates the native window, so they are written
// again just before every showing (the show event comes before the window is mapped).
class TitleBarOnlyFilter : public QObject {
public:
    TitleBarOnlyFilter(QWidget* window, WindowBorder border) : QObject(window), border_(border) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            setHints(static_cast<QWidget*>(watched), border_);
        return QObject::eventFilter(watched, event);
    }

private:
    WindowBorder border_;
};

}  // namespace

void askForTitleBarOnly(QWidget* window, WindowBorder border) {
    window->installEventFilter(new TitleBarOnlyFilter(window, border));
}

}  // namespace oskaplot
