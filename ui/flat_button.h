// A command button in one flat colour, for the buttons whose layout names a back colour: the
// style's gradient would show a different colour at every height.
#pragma once

#include <QColor>
#include <QPushButton>

namespace oskaplot {

class FlatButton : public QPushButton {
    Q_OBJECT
public:
    FlatButton(const QString& caption, QColor face, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor face_;
};

}  // namespace oskaplot
