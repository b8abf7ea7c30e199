#include "ui/folder_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace oskaplot {

namespace {

// Manila colours with a dark edge: they read on the white list and on its selection colour.
const QColor kEdge(0x8A, 0x5C, 0x00);
const QColor kBody(0xF2, 0xC1, 0x4E);
const QColor kBack(0xD9, 0xA0, 0x2B);
const QColor kFlap(0xFA, 0xD8, 0x7A);
const QColor kHighlight(0xFC, 0xE7, 0xA6);

// The shapes on a 16-unit grid, on half units so that one-unit edges fall on whole pixels.
QPainterPath folderBack(qreal right) {
    QPainterPath back;
    back.moveTo(1.5, 13.5);
    back.lineTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(right, 5);
    back.lineTo(right, 13.5);
    back.closeSubpath();
    return back;
}

void drawClosed(QPainter& painter) {
    painter.setPen(QPen(kEdge, 1));
    painter.setBrush(kBody);
    painter.drawPath(folderBack(14.5));
    painter.setPen(QPen(kHighlight, 1));
    painter.drawLine(QPointF(2.5, 6.5), QPointF(13.5, 6.5));
}

void drawOpen(QPainter& painter) {
    painter.setPen(QPen(kEdge, 1));
    painter.setBrush(kBack);
    painter.drawPath(folderBack(13.5));
    QPainterPath flap;
    flap.moveTo(1.5, 13.5);
    flap.lineTo(4, 7.5);
    flap.lineTo(15.5, 7.5);
    flap.lineTo(13, 13.5);
    flap.closeSubpath();
    painter.setBrush(kFlap);
    painter.drawPath(flap);
}

}  // namespace

QPixmap paintFolder(FolderShape shape, int size, qreal devicePixelRatio) {
    const int devicePixels = qCeil(size * devicePixelRatio);
    QPixmap pixmap(devicePixels, devicePixels);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    if (shape == FolderShape::Open)
        drawOpen(painter);
    else
        drawClosed(painter);
    return pixmap;
}

}  // namespace oskaplot
