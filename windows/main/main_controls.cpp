/*
 * Builds the widgets of the main window from design tables and small helper functions, and hands
 * them back as one struct of pointers. The panel functions each fill their part of that struct;
 * every position is given in twips and converted in one place. The tables are tied by index to the
 * arrays in the struct, so their order carries meaning. Labels that size themselves carry a mark,
 * which the caption setter reads again whenever the main window changes a text later. The form is
 * the parent of the widgets and owns them.
 */
#include "windows/main/main_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/file_lists.h"
#include "ui/flat_button.h"
#include "ui/keyboard_use.h"
#include "ui/twips.h"
#include "ui/widget_colours.h"

namespace oskaplot {

namespace {

// Dynamic property in which addLabel records whether a label sizes itself, so that setCaption can
// still tell long after the table entry is out of reach.
constexpr const char* kAutoSize = "autoSize";

// Places and sizes are in twips. With autoSize set, width and height are only a starting size,
// because setting the caption fits the label to its text; without it they stay as given.
struct LabelSpec {
    const char* name;
    const char* caption;
    int left, top, width, height;
    bool autoSize;
    bool whiteBackground = false;
};

// Captions and places of the fixed labels; the information labels and notices follow below.
constexpr LabelSpec kLabels[] = {
    {"selectFileCaption", "Select OSKA-datafile", 240, 120, 1800, 195, true},
    {"informationCaption", "Information:", 240, 2880, 1020, 195, true},
    {"patientCaption", "Patient and Code:", 240, 3240, 1545, 195, true},
    {"sideCaption", "Side of Prostheses:", 240, 3480, 1665, 195, true},
    {"radiographCountCaption", "Number of Radiographs:", 240, 3720, 2070, 195, true},
    {"observationPeriodCaption", "Period of Observation:", 240, 3960, 1920, 195, true},
    {"monthsCaption", "months", 3120, 3960, 615, 195, true},
    {"generalSettingsCaption", "General Settings", 8160, 120, 1425, 195, true},
    {"scaleFactorCaption", "scale factor:", 8160, 480, 1095, 255, false, true},
    {"timeLimitCaption", "time limit:", 8160, 720, 1095, 255, false, true},
    {"compLimitCaption", "comp limit:", 8160, 960, 915, 195, true},
    {"compLimit1Caption", "1", 8160, 1440, 120, 195, true},
    {"compLimit2Caption", "2", 8640, 1440, 120, 195, true},
    {"compLimit3Caption", "3", 9120, 1440, 120, 195, true},
    {"compLimit4Caption", "4", 9600, 1440, 135, 255, true},
    {"dualCompCaption", "dual comp:", 8160, 1800, 930, 195, true},
    {"overlapMapCaption", "overlap-map:", 8160, 2040, 1110, 195, true},
    {"pathSettingsCaption", "KINE-Graphics", 8160, 2640, 1455, 255, false},
    {"cupSymbolCaption", "cup symbol:", 8160, 2880, 1095, 255, false},
    {"cupGraphCaption", "cup   graph:", 8160, 3120, 990, 195, true},
    {"headGraphCaption", "head graph:", 8160, 3360, 1005, 195, true},
    {"newOriginXCaption", "new origin x:", 8160, 3600, 1095, 255, false},
    {"newOriginYCaption", "new origin y:", 8160, 3840, 1095, 255, false},
};

// The row's index is also the index in SettingsControls::texts, so moving a row gives another box
// that slot and also upsets the fixed indices in addSettingsPanel and in the tab order.
struct BoxSpec {
    const char* name;
    int top, width, height;
};

// The settings boxes in the order of SettingsControls::texts; all stand at left 9360.
constexpr BoxSpec kTextBoxes[] = {
    {"scaleFactorBox", 480, 495, 285}, {"timeLimitBox", 720, 495, 285},
    {"cupSymbolBox", 2880, 492, 192},  {"newOriginXBox", 3600, 492, 192},
    {"newOriginYBox", 3840, 492, 192}, {"overlapMapBox", 2040, 492, 288},
    {"dualCompBox", 1800, 492, 228},   {"headGraphBox", 3360, 492, 192},
    {"cupGraphBox", 3120, 492, 192},
};

// In the order of the notice captions of the load.
constexpr const char* kNoticeNames[] = {"noHeadDataNotice", "noCupDataNotice", "noWearDataNotice",
                                        "noInclinationDataNotice", "noAnteversionDataNotice"};

// Same order as kDateNoticeCaptions: the main window pairs notice and caption by index.
constexpr const char* kDateNoticeNames[] = {"earlyDatesNotice", "longObservationNotice"};

constexpr const char* kOptionNames[] = {"compLimit1Option", "compLimit2Option", "compLimit3Option",
                                        "compLimit4Option"};

// The scale-factor box keeps its selection shown when the focus moves on, so the value just
// taken over stays marked.
class SelectionKeepingLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // QLineEdit drops its selection when the focus moves on, so the selection is read before the
    // base handler runs and set again after it. That handler can also emit editingFinished, and a
    // slot may then rewrite the text; the old offsets no longer fit, so the selection returns only
    // if the text is unchanged. A start of -1 means nothing was selected.
    void focusOutEvent(QFocusEvent* event) override {
        const int start = selectionStart();
        const int length = selectionLength();
        const QString text = this->text();
        QLineEdit::focusOutEvent(event);
        if (start >= 0 && text == this->text()) setSelection(start, length);
    }
};

void place(QWidget* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(twipsRect(left, top, width, height));
}

// Labels paint their background with Window, lists and edit boxes with Base, buttons with Button,
// so setting all three lets one function serve each kind. Starting from the control's own palette
// keeps its other roles. Without the auto-fill a plain label would let the form show through.
void setControlColours(QWidget* control, const QColor& background, const QColor& text) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Button, background);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

// The property must be set before setCaption, which reads it to decide on the fitting; the other
// way round the label would keep its design size. Fitting changes the size only, so left and top
// stay as placed.
QLabel* addLabel(QWidget* form, const LabelSpec& design) {
    auto* label = newCaptionLabel(QString(), form);
    place(label, design.name, design.left, design.top, design.width, design.height);
    label->setProperty(kAutoSize, design.autoSize);
    setCaption(label, QString::fromLatin1(design.caption));
    if (design.whiteBackground) setControlColours(label, Qt::white, Qt::black);
    return label;
}

// Starts empty and hidden; the main window gives it a caption when a load calls for it.
QLabel* addNotice(QWidget* form, const char* name, int left, int top) {
    QLabel* notice = addLabel(form, {name, "", left, top, 720, 225, true});
    setControlColours(notice, QColor(0xFF, 0xFF, 0x00), Qt::black);
    // The frame comes after the first fitting, but the setCaption call that precedes showing the
    // notice fits it again with the frame counted in.
    notice->setFrameShape(QFrame::Box);
    notice->setLineWidth(1);
    notice->hide();
    return notice;
}

QPushButton* addButton(QWidget* form, const char* name, const char* caption, int left, int top,
                       int width, int height) {
    auto* button = new QPushButton(QString::fromLatin1(caption), form);
    place(button, name, left, top, width, height);
    return button;
}

// The rectangle only carries left, top, width and height in twips; place converts them to pixels.
QPushButton* addFlatButton(QWidget* form, const char* name, const char* caption, QColor face,
                           QRect twips) {
    auto* button = new FlatButton(QString::fromLatin1(caption), face, form);
    place(button, name, twips.x(), twips.y(), twips.width(), twips.height());
    return button;
}

void addFileSelection(QWidget* form, MainControls& controls) {
    controls.driveList = new DriveList(form);
    place(controls.driveList, "driveList", 240, 480, 1215, 315);
    controls.endButton =
        addFlatButton(form, "endButton", "END", QColor(0x80, 0x80, 0x80), {240, 960, 1095, 1575});
    controls.directoryList = new DirectoryList(form);
    place(controls.directoryList, "directoryList", 1560, 480, 3135, 2115);
    setControlColours(controls.directoryList, Qt::white, Qt::black);
    controls.fileList = new FileList(form);
    place(controls.fileList, "fileList", 4800, 480, 3135, 2136);
    controls.fileList->setPattern(QStringLiteral("*.dat"));
    setControlColours(controls.fileList, Qt::white, Qt::black);
}

// The value labels share the tops of their captions, 3240 to 3960, and start empty at left 2400.
void addInformationPanel(QWidget* form, MainControls& controls) {
    controls.patientValue = addLabel(form, {"patientValue", "", 2400, 3240, 690, 195, true});
    controls.sideValue = addLabel(form, {"sideValue", "", 2400, 3480, 690, 195, true});
    controls.radiographCountValue =
        addLabel(form, {"radiographCountValue", "", 2400, 3720, 690, 195, true});
    controls.observationMonthsValue =
        addLabel(form, {"observationMonthsValue", "", 2400, 3960, 690, 195, true});
    // Rows are 240 twips apart: the five notices stand at 4680, 4920, 5160, 5400 and 5640.
    for (int i = 0; i < 5; ++i)
        controls.notices[i] = addNotice(form, kNoticeNames[i], 240, 4680 + 240 * i);
    // The date notices stand in a second column, under the file list.
    for (int i = 0; i < 2; ++i)
        controls.dateNotices[i] = addNotice(form, kDateNoticeNames[i], 4800, 4680 + 240 * i);
}

void addSettingsPanel(QWidget* form, MainControls& controls) {
    for (int i = 0; i < 9; ++i) {
        const BoxSpec& design = kTextBoxes[i];
        // Only index 0, scaleFactorBox, keeps its selection.
        auto* box = i == 0 ? new SelectionKeepingLineEdit(form) : new QLineEdit(form);
        place(box, design.name, 9360, design.top, design.width, design.height);
        box->setFrame(false);
        // The box puts its text one pixel below its top, and the unhinted font's fractional
        // ascent rounds its baseline one pixel lower than the captions'; one pixel up keeps
        // value and caption on one line.
        box->setTextMargins(0, -1, 0, 0);
        box->setAlignment(kTextAlignment);
        controls.settings.texts[i] = box;
    }
    setControlColours(controls.settings.texts[2], Qt::white,
                      Qt::black);  // cupSymbolBox, black text
    // The same lefts as the captions 1 to 4 below them. Radio buttons with one parent exclude each
    // other, so another one placed directly on the form would join this group.
    constexpr int kOptionLefts[] = {8160, 8640, 9120, 9600};
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(form);
        place(option, kOptionNames[i], kOptionLefts[i], 1200, 255, 255);
        controls.settings.options[i] = option;
    }
}

// The buttons are 372 high but only 360 apart, so neighbours overlap by 12 twips. The main window
// hides them until a file is loaded completely.
void addViewButtons(QWidget* form, MainControls& controls) {
    controls.graphicsButton =
        addFlatButton(form, "graphicsButton", "GRAPHICS", Qt::white, {8160, 4680, 1692, 372});
    controls.pathButton = addButton(form, "pathButton", "KINEPLOT", 8160, 5040, 1692, 372);
    controls.tableButton = addButton(form, "tableButton", "SHOW TABLE", 8160, 5400, 1692, 372);
    controls.comparabilityButton =
        addButton(form, "comparabilityButton", "COMP-ANALYSIS", 8160, 5760, 1692, 372);
}

}  // namespace

// A label without the property reads as false and keeps its size. Calling setText directly on a
// self-sizing label would leave it at the size of its old text.
void setCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    if (label->property(kAutoSize).toBool()) label->adjustSize();
}

MainControls createMainControls(QWidget* form) {
    MainControls controls;
    addFileSelection(form, controls);
    for (const LabelSpec& design : kLabels) addLabel(form, design);
    addInformationPanel(form, controls);
    addSettingsPanel(form, controls);
    addViewButtons(form, controls);
    // Tab: the lists, the settings column from top to bottom, then the buttons.
    const auto& texts = controls.settings.texts;
    const auto& options = controls.settings.options;
    // The indices follow the boxes' tops, not the table order: after the options at 1200 come
    // texts[6] at 1800, texts[5] at 2040, texts[2] at 2880, then 8, 7, 3 and 4 down to 3840. A new
    // or moved box needs its place here too.
    setTabOrder({controls.driveList,
                 controls.directoryList,
                 controls.fileList,
                 texts[0],
                 texts[1],
                 options[0],
                 options[1],
                 options[2],
                 options[3],
                 texts[6],
                 texts[5],
                 texts[2],
                 texts[8],
                 texts[7],
                 texts[3],
                 texts[4],
                 controls.graphicsButton,
                 controls.pathButton,
                 controls.tableButton,
                 controls.comparabilityButton,
                 controls.endButton});
    pressButtonsOnEnter(form);
    return controls;
}

}  // namespace oskaplot
