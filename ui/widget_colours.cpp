#include "ui/widget_colours.h"

#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace oskaplot {

void setColours(QWidget* widget, QColor background, QColor text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

namespace {

// Paints the background before the window's own paint event runs.
class BackgroundPainter : public QObject {
public:
    BackgroundPainter(QWidget* window, QColor colour) : QObject(window), colour_(colour) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            QPainter(window).fillRect(static_cast<QPaintEvent*>(event)->rect(), colour_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QColor colour_;
};

}  // namespace

void paintBackground(QWidget* window, QColor colour) {
    window->setAutoFillBackground(false);
    window->installEventFilter(new BackgroundPainter(window, colour));
}

QLabel* newCaptionLabel(const QString& caption, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Texts from data files may hold anything; markup in them is shown as typed, never
    // interpreted (an <img> would make the label read a file).
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    label->setAlignment(kTextAlignment);
    return label;
}

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace oskaplot
