#include "ui/name_caption.h"

#include <QLabel>
#include <algorithm>

namespace oskaplot {

namespace {

int widthFor(QLabel* label, const QString& text) {
    label->setText(text);
    return label->sizeHint().width();
}

}  // namespace

void setNameCaption(QLabel* label, const QString& lead, const QString& name, const QString& tail,
                    int maxWidth) {
    const QString full = lead + name + tail;
    const bool fits = widthFor(label, full) <= maxWidth;
    label->setToolTip(fits ? QString() : full);
    if (!fits) {
        const QFontMetrics metrics = label->fontMetrics();
        // Frame, margins and the lead and tail take their room first.
        int room = maxWidth - widthFor(label, lead + tail);
        // The label may round its width up; a few pixels less until it fits.
        while (widthFor(label, lead + metrics.elidedText(name, Qt::ElideRight, std::max(room, 0)) +
                                   tail) > maxWidth &&
               room > 0)
            room -= 2;
    }
    label->adjustSize();
}

}  // namespace oskaplot
