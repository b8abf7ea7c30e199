#include "windows/main/settings_panel.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

#include "core/data/load.h"
#include "core/data/settings_rules.h"

namespace oskaplot {

namespace {

enum TextIndex {
    kScaleFactor,
    kTimeLimit,
    kCupSymbol,
    kOriginX,
    kOriginY,
    kOverlapMap,
    kDualComp,
    kHeadGraph,
    kCupGraph
};

std::string textOf(const QLineEdit* box) {
    return box->text().toStdString();
}

void setBackground(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

}  // namespace

SettingsPanel::SettingsPanel(MeasurementSet& set, const SettingsControls& controls, QObject* parent)
    : QObject(parent), set_(set), controls_(controls) {
    connectTextRules();
    for (int i = 0; i < 4; ++i) {
        connect(controls_.options[i], &QRadioButton::clicked, this,
                [this, i] { set_.compLimitChoice = static_cast<float>(i + 1); });
    }
    for (QLineEdit* box : controls_.texts) {
        box->installEventFilter(this);
        box->setMouseTracking(true);
    }
    for (QRadioButton* option : controls_.options) {
        option->installEventFilter(this);
        option->setMouseTracking(true);
    }
}

// The rules run on every change of the text, typed or set by the program.
void SettingsPanel::connectTextRules() {
    connect(controls_.texts[kTimeLimit], &QLineEdit::textChanged, this,
            [this](const QString& text) {
                set_.timeLimitDays = timeLimitDaysFromText(text.toStdString());
            });
    connect(controls_.texts[kOriginX], &QLineEdit::textChanged, this, [this](const QString& text) {
        set_.newOriginX = newOriginXFromText(text.toStdString());
    });
    connect(controls_.texts[kOriginY], &QLineEdit::textChanged, this, [this](const QString& text) {
        set_.newOriginY = newOriginYFromText(text.toStdString());
    });
}

void SettingsPanel::showStartValues() {
    setProgramStartState(set_);
    setScaleFactorText(QStringLiteral("1"));
    controls_.texts[kTimeLimit]->setText(QStringLiteral("60"));
    controls_.texts[kCupSymbol]->setText(QString::fromStdString(set_.cupSymbolSwitch));
    controls_.texts[kOverlapMap]->setText(QString::fromStdString(set_.overlapMapSwitch));
    controls_.texts[kDualComp]->setText(QString::fromStdString(set_.dualCompSwitch));
    controls_.texts[kHeadGraph]->setText(QString::fromStdString(set_.headGraphSwitch));
    controls_.texts[kCupGraph]->setText(QString::fromStdString(set_.cupGraphSwitch));
    controls_.texts[kOriginX]->setText(QStringLiteral("0"));
    controls_.texts[kOriginY]->setText(QStringLiteral("0"));
    controls_.options[2]->setChecked(true);  // comp limit 3 mm
}

void SettingsPanel::resetAfterLoad() {
    setScaleFactorText(QString::fromLatin1(ResetSettingsTexts::scaleFactor));
    // setText emits no change when the text is already shown, so the members are taken again.
    const auto reset = [](QLineEdit* box, const char* text) {
        box->setText(QString::fromLatin1(text));
    };
    reset(controls_.texts[kTimeLimit], ResetSettingsTexts::timeLimit);
    reset(controls_.texts[kOriginX], ResetSettingsTexts::newOriginX);
    reset(controls_.texts[kOriginY], ResetSettingsTexts::newOriginY);
    reset(controls_.texts[kCupSymbol], ResetSettingsTexts::cupSymbol);
    reset(controls_.texts[kHeadGraph], ResetSettingsTexts::headGraph);
    reset(controls_.texts[kCupGraph], ResetSettingsTexts::cupGraph);
    set_.timeLimitDays = timeLimitDaysFromText(ResetSettingsTexts::timeLimit);
    set_.newOriginX = newOriginXFromText(ResetSettingsTexts::newOriginX);
    set_.newOriginY = newOriginYFromText(ResetSettingsTexts::newOriginY);
    set_.cupSymbolSwitch = ResetSettingsTexts::cupSymbol;
    set_.headGraphSwitch = ResetSettingsTexts::headGraph;
    set_.cupGraphSwitch = ResetSettingsTexts::cupGraph;
}

void SettingsPanel::setScaleFactorText(const QString& text) {
    controls_.texts[kScaleFactor]->setText(text);
    takeScaleFactor();
}

void SettingsPanel::takeScaleFactor() {
    QLineEdit* box = controls_.texts[kScaleFactor];
    if (const auto inverse = inverseScaleFromText(textOf(box))) {
        set_.inverseScale = *inverse;
        acceptedScaleText_ = box->text();
    } else if (!acceptedScaleText_.isNull()) {
        box->setText(acceptedScaleText_);
    }
}

bool SettingsPanel::eventFilter(QObject* watched, QEvent* event) {
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || !isSettingsControl(control)) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseMove:
            highlight(control);
            break;
        case QEvent::FocusOut:
            if (control == controls_.texts[kScaleFactor]) takeScaleFactor();
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                if (auto* box = qobject_cast<QLineEdit*>(control); box && switchMember(box))
                    toggle(box);
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void SettingsPanel::highlight(QWidget* control) {
    if (highlighted_ == control) return;
    if (highlighted_) setBackground(highlighted_, Qt::white);
    highlighted_ = control;
    setBackground(control, highlightColour_);
}

void SettingsPanel::removeHighlight() {
    if (!highlighted_) return;
    setBackground(highlighted_, Qt::white);
    highlighted_ = nullptr;
}

void SettingsPanel::toggle(QLineEdit* box) {
    box->setText(QString::fromStdString(toggledSwitchText(textOf(box))));
    *switchMember(box) = textOf(box);
}

std::string* SettingsPanel::switchMember(const QLineEdit* box) {
    if (box == controls_.texts[kCupSymbol]) return &set_.cupSymbolSwitch;
    if (box == controls_.texts[kOverlapMap]) return &set_.overlapMapSwitch;
    if (box == controls_.texts[kDualComp]) return &set_.dualCompSwitch;
    if (box == controls_.texts[kHeadGraph]) return &set_.headGraphSwitch;
    if (box == controls_.texts[kCupGraph]) return &set_.cupGraphSwitch;
    return nullptr;
}

bool SettingsPanel::isSettingsControl(const QObject* object) const {
    for (const QLineEdit* box : controls_.texts)
        if (object == box) return true;
    for (const QRadioButton* option : controls_.options)
        if (object == option) return true;
    return false;
}

}  // namespace oskaplot
