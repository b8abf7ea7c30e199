/*
 * Builds the program's warning and question boxes and the paths quoted in them, each box switched
 * to plain text before exec() blocks on it.
 */
#include "ui/message_boxes.h"

#include "core/data/outside_text.h"
#include "core/data/text_encoding.h"

#include <QMessageBox>

namespace oskaplot {

QString pathInSentence(const QByteArray& path) {
    return QString::fromStdString(isolated(displayPath(path.toStdString())));
}

void showTextAsTyped(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
}

void warnAsTyped(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    showTextAsTyped(box);
    box.exec();
}

bool askAsTyped(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    showTextAsTyped(box);
    // Escape or closing the window comes back as No, so only a press of Yes gives true.
    return box.exec() == QMessageBox::Yes;
}

}  // namespace oskaplot
