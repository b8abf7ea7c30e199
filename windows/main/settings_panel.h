// The settings column of the main window: each text box and option button writes its setting in
// the data set as it changes, switch boxes toggle on a click, and the control under the mouse
// pointer is shown highlighted.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <array>

#include "core/data/measurement_set.h"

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
    SettingsPanel(MeasurementSet& set, const SettingsControls& controls, QObject* parent);

    // Texts and members as at program start.
    void showStartValues();
    // The texts of the settings a completed load puts back (putBackByLoad).
    void resetAfterLoad();
    // Takes over the scale factor; a text without an inverse brings back the previous one.
    void takeScaleFactor();
    // The pointer reached the window's bare surface.
    void removeHighlight();
    QWidget* highlightedControl() const { return highlighted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectTextRules();
    void highlight(QWidget* control);
    void toggle(QLineEdit* box);
    bool* switchMember(const QLineEdit* box);
    // Shows the texts of the settings `shown` names, with the values of the data set.
    void showSettings(bool (*shown)(Setting));
    bool isSettingsControl(const QObject* object) const;
    void setScaleFactorText(const QString& text);

    MeasurementSet& set_;
    SettingsControls controls_;
    QPointer<QWidget> highlighted_;
    QColor highlightColour_{0x00, 0xFF, 0x00};
    QString acceptedScaleText_;
};

}  // namespace oskaplot
