#include "ui/ui_font.h"

#include <QFontInfo>

namespace oskaplot {

// Liberation Sans has the metrics of the font the window designs were made with, so captions
// fit the label sizes given in twips.
QFont classicUiFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(7.8);
    font.setBold(true);
    if (QFontInfo(font).family() != font.family()) {
        font.setFamily(QString());
        font.setStyleHint(QFont::SansSerif);
    }
    return font;
}

}  // namespace oskaplot
