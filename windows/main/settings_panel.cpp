/*
 * Keeps the Settings value behind the settings column in step with its controls. User input
 * arrives by two routes: signals of the line edits and option buttons, and eventFilter, which
 * handles the switches, the scale factor and the highlight. Both change values_ first and then
 * call edited(), which emits the whole value. The show methods go the other way, from values_ to
 * the controls, and rely on setText and setChecked emitting neither textEdited nor clicked, so
 * showing a value announces no edit. The constructor itself shows no values.
 */
#include "windows/main/settings_panel.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

#include <algorithm>

#include "core/data/settings_rules.h"

namespace oskaplot {

namespace {

// The order is that of SettingsControls::texts, which these values index: 0 is the scale factor's
// box, 8 the cup graph's. Changing one order without the other ties settings to the wrong boxes.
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

// Each switch box with the setting it shows.
struct SwitchBox {
    TextIndex box;
    Setting setting;
    bool Settings::*member;
};

// The constructor makes the boxes listed here read-only, showSettings writes their texts and
// toggle changes their members, so a box without a row is not treated as a switch.
constexpr std::array<SwitchBox, 5> kSwitchBoxes = {{
    {kCupSymbol, Setting::CupSymbols, &Settings::cupSymbols},
    {kOverlapMap, Setting::OverlapMap, &Settings::overlapMap},
    {kDualComp, Setting::DualComp, &Settings::dualComp},
    {kHeadGraph, Setting::HeadPath, &Settings::headPath},
    {kCupGraph, Setting::CupPath, &Settings::cupPath},
}};

bool isKeyboardFocus(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

bool everySetting(Setting) {
    return true;
}

// Line edits paint their background from Base, other widgets from Window or Button; setting all
// three roles lets one function serve both kinds of control.
void setBackground(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

}  // namespace

// Each entry of both arrays in `controls` must already point to a widget: they are used here
// without a null check.
SettingsPanel::SettingsPanel(const SettingsControls& controls, QObject* parent)
    : QObject(parent), controls_(controls) {
    connectTextRules();
    for (int i = 0; i < 4; ++i) {
        // clicked is not emitted by setChecked, as toggled would be, so showSettings can check an
        // option without causing an edit. Option i stands for i + 1 mm: index 0 sets 1.
        connect(controls_.options[i], &QRadioButton::clicked, this, [this, i] {
            values_.compLimitMm = i + 1;
            edited();
        });
    }
    for (QLineEdit* box : controls_.texts) {
        box->installEventFilter(this);
        // Without tracking, MouseMove arrives only while a button is held, and hovering would
        // highlight nothing.
        box->setMouseTracking(true);
        // A switch takes no typed text (nor a paste or a drop): a click or Space toggles it.
        if (switchMember(box)) box->setReadOnly(true);
    }
    for (QRadioButton* option : controls_.options) {
        option->installEventFilter(this);
        option->setMouseTracking(true);
        // Tab reaches the comp limit at its chosen option; arrows move between the four.
        connect(option, &QRadioButton::toggled, option, [option](bool checked) {
            option->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        });
        // toggled reports changes only, so the state the option already has is applied here.
        option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

// The rules run on every edit of the text; texts the panel shows for values are not read back.
void SettingsPanel::connectTextRules() {
    const auto rule = [this](TextIndex box, float Settings::*member,
                             float (*fromText)(std::string_view)) {
        connect(controls_.texts[box], &QLineEdit::textEdited, this,
                [this, member, fromText](const QString& text) {
                    // The string_view passed to the rule points into a temporary string that ends
                    // with this statement; a rule must not keep it.
                    values_.*member = fromText(text.toStdString());
                    edited();
                });
    };
    rule(kTimeLimit, &Settings::timeLimitDays, timeLimitDaysFromText);
    rule(kOriginX, &Settings::newOriginX, newOriginXFromText);
    rule(kOriginY, &Settings::newOriginY, newOriginYFromText);
}

void SettingsPanel::edited() {
    emit settingsEdited(values_);
}

void SettingsPanel::showStartValues() {
    values_ = Settings{};
    showSettings(everySetting);
}

void SettingsPanel::showAfterLoad(const Settings& values) {
    // The value is replaced whole while only some texts are rewritten, so it has to agree with the
    // texts that stay.
    values_ = values;
    showSettings(putBackByLoad);
}

void SettingsPanel::showSettings(bool (*shown)(Setting)) {
    const Settings& values = values_;
    const auto show = [this](TextIndex box, const std::string& text) {
        controls_.texts[box]->setText(QString::fromStdString(text));
    };
    if (shown(Setting::ScaleFactor))
        setScaleFactorText(QString::fromStdString(scaleFactorText(values.inverseScale)));
    if (shown(Setting::TimeLimit)) show(kTimeLimit, timeLimitText(values.timeLimitDays));
    for (const SwitchBox& item : kSwitchBoxes)
        if (shown(item.setting)) show(item.box, switchText(values.*item.member));
    if (shown(Setting::NewOriginX)) show(kOriginX, newOriginXText(values.newOriginX));
    if (shown(Setting::NewOriginY)) show(kOriginY, newOriginYText(values.newOriginY));
    // An out-of-range limit still picks an option: 0 checks the first, 7 the fourth. values_ keeps
    // the number unclamped.
    if (shown(Setting::CompLimit))
        controls_.options[static_cast<std::size_t>(std::clamp(values.compLimitMm, 1, 4) - 1)]
            ->setChecked(true);
}

void SettingsPanel::setScaleFactorText(const QString& text) {
    controls_.texts[kScaleFactor]->setText(text);
    acceptedScaleText_ = text;
}

// A readable text becomes the accepted one even if its inverse is unchanged, so another spelling
// of the same number stays in the box without an announcement. A null acceptedScaleText_ means
// that no text has been accepted yet; an unreadable one is then left standing.
void SettingsPanel::takeScaleFactor() {
    QLineEdit* box = controls_.texts[kScaleFactor];
    if (const auto inverse = inverseScaleFromText(textOf(box))) {
        acceptedScaleText_ = box->text();
        if (values_.inverseScale == *inverse) return;
        values_.inverseScale = *inverse;
        edited();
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
        case QEvent::FocusIn:
            // The keyboard's way to the control shows it as the pointer does.
            if (isKeyboardFocus(static_cast<QFocusEvent*>(event)->reason())) highlight(control);
            break;
        case QEvent::FocusOut:
            // Losing the focus counts here for whatever reason, by Tab, mouse or a change of
            // window, while the highlight below follows keyboard moves only. After Enter this
            // second call finds the same inverse and announces nothing.
            if (control == controls_.texts[kScaleFactor]) takeScaleFactor();
            if (isKeyboardFocus(static_cast<QFocusEvent*>(event)->reason()) &&
                highlighted_ == control)
                removeHighlight();
            break;
        case QEvent::KeyPress:
            if (auto* box = qobject_cast<QLineEdit*>(control)) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Space && switchMember(box)) {
                    toggle(box);
                    // The event is consumed here; the other cases pass it on, so the control still
                    // behaves normally.
                    return true;
                }
                // Enter takes the scale factor over as leaving the box does.
                if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
                    box == controls_.texts[kScaleFactor])
                    takeScaleFactor();
            }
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

// At most one control is highlighted: the former one turns white before the new one is coloured.
// highlighted_ is a QPointer, so a control deleted meanwhile reads as null.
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

// The new state is derived from the text in the box, not from values_. setText emits no
// textEdited, so the member has to be set and announced here.
void SettingsPanel::toggle(QLineEdit* box) {
    const bool on = switchedOnByClick(textOf(box));
    box->setText(QString::fromStdString(switchText(on)));
    *switchMember(box) = on;
    edited();
}

// Null means that the box is no switch, which callers use as the test. toggle dereferences the
// result unchecked and may therefore be called for switches only.
bool* SettingsPanel::switchMember(const QLineEdit* box) {
    for (const SwitchBox& item : kSwitchBoxes)
        if (box == controls_.texts[item.box]) return &(values_.*item.member);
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
