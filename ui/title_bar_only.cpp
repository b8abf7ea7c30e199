#include "ui/title_bar_only.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#if OSKAPLOT_WITH_XCB
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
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

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t internAtom(xcb_connection_t* connection, std::string_view name) {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, name.size(), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

ReplyPointer<xcb_get_property_reply_t> readProperty(xcb_connection_t* connection,
                                                    xcb_window_t window, xcb_atom_t property,
                                                    xcb_atom_t type) {
    return ReplyPointer<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 64), nullptr));
}

// Whether the running window manager is openbox: the window its _NET_SUPPORTING_WM_CHECK on the
// root window names carries the manager's name.
bool underOpenbox(xcb_connection_t* connection, xcb_window_t window) {
    const ReplyPointer<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree) return false;
    const auto check =
        readProperty(connection, tree->root, internAtom(connection, "_NET_SUPPORTING_WM_CHECK"),
                     XCB_ATOM_WINDOW);
    if (!check || check->format != 32 || xcb_get_property_value_length(check.get()) < 4)
        return false;
    xcb_window_t manager = XCB_WINDOW_NONE;
    std::memcpy(&manager, xcb_get_property_value(check.get()), sizeof manager);
    const auto name = readProperty(connection, manager, internAtom(connection, "_NET_WM_NAME"),
                                   internAtom(connection, "UTF8_STRING"));
    if (!name || name->format != 8) return false;
    const std::string_view text(static_cast<const char*>(xcb_get_property_value(name.get())),
                                xcb_get_property_value_length(name.get()));
    return text == "Openbox";
}

void setHints(QWidget* window, WindowBorder border) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t motif = internAtom(connection, "_MOTIF_WM_HINTS");
    if (motif == XCB_ATOM_NONE) return;
    const bool sizeable = border == WindowBorder::Sizeable;
    const std::array<uint32_t, 5> hints = {
        kHintsFunctions | kHintsDecorations, kFunctionMove | (sizeable ? kFunctionResize : 0u),
        kDecorationBorder | kDecorationTitle | (sizeable ? kDecorationResizeHandle : 0u), 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32, hints.size(),
                        hints.data());
    // Openbox gives dialog and utility windows, the toolkit's other types, every button too, so
    // the type is set here; it is read when the window is mapped. A toolbar window stays
    // sizeable unless its minimum and maximum sizes are equal, as the main window's are.
    if (underOpenbox(connection, id)) {
        const std::array<xcb_atom_t, 2> types = {
            internAtom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
            internAtom(connection, "_NET_WM_WINDOW_TYPE_NORMAL")};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id,
                            internAtom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32,
                            types.size(), types.data());
    }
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
        if (!watched->isWidgetType()) return QObject::eventFilter(watched, event);
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show) setHints(window, border_);
        // Restored once the window system has finished minimising, not in the middle of it.
        if (event->type() == QEvent::WindowStateChange && window->isMinimized())
            QTimer::singleShot(0, window, [window] {
                if (!window->isMinimized() || !window->isVisible()) return;
                window->showNormal();
                window->raise();
                window->activateWindow();
            });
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
