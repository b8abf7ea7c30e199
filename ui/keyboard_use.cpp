/*
 * Lets Enter press the focused button and puts a window's controls into reading order for the Tab
 * key. The order comes from where the controls lie at the time of the call, so the layout must
 * have placed them first. Buttons and controls added later are not covered until the functions are
 * called again.
 */
#include "ui/keyboard_use.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

namespace oskaplot {

namespace {

class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !button->isEnabled()) return false;
        button->click();
        // Consumes the key, so that Enter does not also reach a dialog's default button.
        return true;
    }
};

QRect placeInWindow(const QWidget* control, const QWidget* window) {
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

}  // namespace

void pressButtonsOnEnter(QWidget* window) {
    // The window owns the one filter that its buttons share.
    auto* filter = new EnterPressesButton(window);
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->installEventFilter(filter);
}

void setTabOrder(const QList<QWidget*>& controls) {
    // Links neighbours from front to back; an empty or single-entry list changes nothing.
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}

void setReadingTabOrder(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* child : window->findChildren<QWidget*>())
        if ((child->focusPolicy() & Qt::TabFocus) && !child->focusProxy() &&
            child->window() == window)
            controls.append(child);
    // Inner parts of a control (a list's viewport) follow their control.
    controls.removeIf([&](QWidget* control) {
        return std::any_of(controls.begin(), controls.end(), [&](QWidget* other) {
            return other != control && other->isAncestorOf(control);
        });
    });
    std::sort(controls.begin(), controls.end(), [&](QWidget* a, QWidget* b) {
        return placeInWindow(a, window).top() < placeInWindow(b, window).top();
    });
    QList<QList<QWidget*>> rows;
    int rowMiddle = 0;
    for (QWidget* control : controls) {
        const QRect place = placeInWindow(control, window);
        // A row is measured by its topmost control, which the sort by top puts first. With that at
        // top 10 and 20 high, the middle is 19: a control at top 18 joins the row, one at 19
        // starts the next.
        if (rows.isEmpty() || place.top() >= rowMiddle) {
            rows.append(QList<QWidget*>());
            rowMiddle = place.center().y();
        }
        rows.last().append(control);
    }
    QList<QWidget*> ordered;
    for (QList<QWidget*>& row : rows) {
        std::sort(row.begin(), row.end(), [&](QWidget* a, QWidget* b) {
            return placeInWindow(a, window).left() < placeInWindow(b, window).left();
        });
        ordered += row;
    }
    setTabOrder(ordered);
}

}  // namespace oskaplot
