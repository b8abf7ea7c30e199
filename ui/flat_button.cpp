#include "ui/flat_button.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace oskaplot {

FlatButton::FlatButton(const QString& caption, QColor face, QWidget* parent)
    : QPushButton(caption, parent), face_(face) {}

// Face, a one-pixel frame and the caption, all without the style: its button pixmaps are cached
// per palette, and the face must stay the one colour.
void FlatButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect face = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(face, face_);
    const bool down = isDown() || isChecked();
    // A raised edge, turned round while the button is held down.
    painter.setPen(down ? face_.darker(200) : Qt::white);
    painter.drawLine(face.topLeft(), face.topRight());
    painter.drawLine(face.topLeft(), face.bottomLeft());
    painter.setPen(down ? Qt::white : face_.darker(200));
    painter.drawLine(face.bottomLeft(), face.bottomRight());
    painter.drawLine(face.topRight(), face.bottomRight());

    const QRect caption = down ? face.translated(1, 1) : face;
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setFont(font());
    painter.drawText(caption, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = face.adjusted(3, 3, -3, -3);
        focus.backgroundColor = face_;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

}  // namespace oskaplot
