/*
 * Builds one fixed palette from a table and holds the application to it. The palette is made on
 * first use and shared from then on, so the colour getters work without keepProgramPalette(). That
 * function sets the palette and installs an event filter, which sets it again when a different one
 * arrives.
 */
#include "ui/system_colours.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>

namespace oskaplot {

namespace {

// One row of the table, its colours written as 0xAARRGGBB.
struct RoleColours {
    QPalette::ColorRole role;
    QRgb active, disabled;  // the inactive group is the active one
};

// A plain light desktop's colours, as the windows were designed on.
constexpr RoleColours kProgramColours[] = {
    {QPalette::WindowText, 0xff000000, 0xffbebebe},
    {QPalette::Button, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff},
    {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
    {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xffbebebe},
    {QPalette::BrightText, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xffbebebe},
    {QPalette::Base, 0xffffffff, 0xffefefef},
    {QPalette::Window, 0xffefefef, 0xffefefef},
    {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
    {QPalette::Highlight, 0xff308cc6, 0xff919191},
    {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff},
    {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
    {QPalette::NoRole, 0xff000000, 0xff000000},
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000},
};

QPalette makeProgramPalette() {
    QPalette palette;
    for (const RoleColours& c : kProgramColours) {
        // fromRgba() keeps the alpha byte, which the QColor constructor taking a QRgb ignores; the
        // placeholder text, 0x80000000, would otherwise turn from half-transparent to solid black.
        const QColor active = QColor::fromRgba(c.active);
        palette.setColor(QPalette::Active, c.role, active);
        palette.setColor(QPalette::Inactive, c.role, active);
        palette.setColor(QPalette::Disabled, c.role, QColor::fromRgba(c.disabled));
    }
    return palette;
}

// Puts the program's palette back whenever another one is set on the application.
class PaletteKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    // A filter on the application sees the events of other objects too, hence the test of
    // `watched`. Setting the palette can send this same event again, and the comparison is what
    // ends that round. The event is passed on, so others still learn of the change.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange &&
            QGuiApplication::palette() != programPalette())
            QGuiApplication::setPalette(programPalette());
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

const QPalette& programPalette() {
    static const QPalette palette = makeProgramPalette();
    return palette;
}

void keepProgramPalette() {
    QGuiApplication::setPalette(programPalette());
    // The keeper is a child of the application and goes with it, which sets this pointer to null.
    // A repeated call sets the palette again but adds no second filter.
    static QPointer<QObject> keeper;  // one for the application's lifetime
    if (keeper) return;
    keeper = new PaletteKeeper(qApp);
    qApp->installEventFilter(keeper);
}

QColor systemWindowColour() {
    return programPalette().color(QPalette::Base);
}

QColor systemWindowTextColour() {
    return programPalette().color(QPalette::Text);
}

}  // namespace oskaplot
