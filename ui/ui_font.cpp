#include "ui/ui_font.h"

#include <QFontInfo>

namespace oskaplot {

// Liberation Sans has the metrics of the font the window designs were made with, so captions
// fit the label sizes given in twips.
QFont classicUiFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(7.8);
    font.setBold(true);
    // Unhinted: a caption keeps the font's own advances whatever hinting the desktop asks for,
    // so it fits the designs' fixed label sizes on every machine (full hinting widens bold text
    // at this size), and FreeType renders the glyphs without running a hinter, which makes the
    // first paint faster. At this size it looks as light hinting does.
    font.setHintingPreference(QFont::PreferNoHinting);
    if (QFontInfo(font).family() != font.family()) {
        font.setFamily(QString());
        font.setStyleHint(QFont::SansSerif);
    }
    return font;
}

}  // namespace oskaplot
