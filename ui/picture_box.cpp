/*
 * Paints a widget from its canvas's image, which is held to the size of the contents rectangle.
 * Changes of the canvas come back through its callback as update(). A resize or a border change
 * resizes the canvas first and emits resized() after, so the owner redraws on an image of the new
 * size.
 */
#include "ui/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace oskaplot {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    // Qt does not clear the widget before painting, so image and border together must cover all of
    // it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    canvas_.setFont(font());
    canvas_.resize(contentsRect().size());
    canvas_.setChangedCallback([this] { update(); });
}

void PictureBox::setBorder(bool singleLine) {
    border_ = singleLine;
    const int margin = singleLine ? 1 : 0;
    setContentsMargins(margin, margin, margin, margin);
    canvas_.resize(contentsRect().size());
    emit resized();
}

void PictureBox::setBackground(QColor colour) {
    canvas_.setBackground(colour);
}

void PictureBox::setForeground(QColor colour) {
    canvas_.setForeground(colour);
}

void PictureBox::setCanvasFont(const QFont& font) {
    ownFont_ = true;
    canvas_.setFont(font);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), canvas_.image());
    if (border_) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        // A 1-pixel outline reaches one pixel past the rectangle's size, so a 100 by 50 box is
        // drawn as 99 by 49 to keep its right and bottom edges visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    canvas_.resize(contentsRect().size());
    emit resized();
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->position().toPoint());
    event->ignore();
}

void PictureBox::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange && !ownFont_) canvas_.setFont(font());
}

}  // namespace oskaplot
