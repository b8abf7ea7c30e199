// The settings column of the main window: an editor of a Settings value. Each text the user
// types and each option button changes its setting at once (the scale factor when its box is
// left), switch boxes take no typed text and toggle on a click or Space, and every change is
// announced with the whole value. The control under the mouse pointer, or reached by Tab, is
// shown highlighted.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <array>

#include "core/data/settings.h"

class QLineEdit;
class QRadioButton;
class QWidget;

namespace oskaplot {

struct SettingsControls {
    // Scale factor, time limit, cup symbol, new origin x and y, overlap map, dual comp, head
    // graph, cup graph.
    std::array<QLineEdit*, 9> texts{};
    std::array<QRadioButton*, 4> options{};  // comp limit 1 to 4 mm
};

class SettingsPanel : public QObject {
    Q_OBJECT
public:
    SettingsPanel(const SettingsControls& controls, QObject* parent);

    const Settings& settings() const { return values_; }

    // The start values and their texts.
    void showStartValues();
    // The values after a completed load, with the texts of the settings it puts back
    // (putBackByLoad); the other texts stay as they are.
    void showAfterLoad(const Settings& values);
    // Takes over the scale factor; a text without an inverse brings back the previous one.
    void takeScaleFactor();
    // The pointer reached the window's bare surface.
    void removeHighlight();
    QWidget* highlightedControl() const { return highlighted_; }

signals:
    void settingsEdited(const Settings& settings);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectTextRules();
    void highlight(QWidget* control);
    void toggle(QLineEdit* box);
    bool* switchMember(const QLineEdit* box);
    // Shows the texts of the settings `shown` names, with their values.
    void showSettings(bool (*shown)(Setting));
    void edited();
    bool isSettingsControl(const QObject* object) const;
    void setScaleFactorText(const QString& text);

    Settings values_;
    SettingsControls controls_;
    QPointer<QWidget> highlighted_;
    QColor highlightColour_{0x00, 0xFF, 0x00};
    QString acceptedScaleText_;
};

}  // namespace oskaplot
