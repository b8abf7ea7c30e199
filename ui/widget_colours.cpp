#include "ui/widget_colours.h"

#include <QPalette>
#include <QWidget>

namespace oskaplot {

QColor systemWindowColour() {
    return QPalette().color(QPalette::Base);
}

QColor systemWindowTextColour() {
    return QPalette().color(QPalette::Text);
}

void setColours(QWidget* widget, QColor background, QColor text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace oskaplot
