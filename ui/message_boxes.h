// Message boxes whose texts are shown as they stand: they name files and patients, and a name may
// hold anything, markup included, which must not be interpreted.
#pragma once

#include <QByteArray>
#include <QString>

class QMessageBox;
class QWidget;

namespace oskaplot {

// A path from outside (its bytes) as a sentence shows it: controls escaped, its writing direction
// isolated, so that the sentence around it keeps its order.
QString pathInSentence(const QByteArray& path);

// Makes `box` show its text as plain text.
void showTextAsTyped(QMessageBox& box);

// A modal warning with an OK button.
void warnAsTyped(QWidget* parent, const QString& title, const QString& text);

// A modal Yes/No question, Yes the default; true for Yes.
bool askAsTyped(QWidget* parent, const QString& title, const QString& text);

}  // namespace oskaplot
