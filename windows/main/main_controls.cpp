#include "windows/main/main_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/file_lists.h"
#include "ui/flat_button.h"
#include "ui/twips.h"
#include "ui/widget_colours.h"

namespace oskaplot {

namespace {

constexpr const char* kAutoSize = "autoSize";

struct LabelSpec {
    const char* name;
    const char* caption;
    int left, top, width, height;
    bool autoSize;
    bool whiteBackground = false;
};

// Captions and places of the fixed labels; the information labels and notices follow below.
constexpr LabelSpec kLabels[] = {
    {"Label1", "Select OSKA-datafile", 240, 120, 1800, 195, true},
    {"Label22", "Information:", 240, 2880, 1020, 195, true},
    {"Label2", "Patient and Code:", 240, 3240, 1545, 195, true},
    {"Label3", "Side of Prostheses:", 240, 3480, 1665, 195, true},
    {"Label4", "Number of Radiographs:", 240, 3720, 2070, 195, true},
    {"Label5", "Period of Observation:", 240, 3960, 1920, 195, true},
    {"Label6", "months", 3120, 3960, 615, 195, true},
    {"Label7", "General Settings", 8160, 120, 1425, 195, true},
    {"Label8", "scale factor:", 8160, 480, 1095, 255, false, true},
    {"Label9", "time limit:", 8160, 720, 1095, 255, false, true},
    {"Label24", "comp limit:", 8160, 960, 915, 195, true},
    {"Label25", "1", 8160, 1440, 120, 195, true},
    {"Label26", "2", 8640, 1440, 120, 195, true},
    {"Label27", "3", 9120, 1440, 120, 195, true},
    {"Label28", "4", 9600, 1440, 135, 255, true},
    {"Label30", "dual comp:", 8160, 1800, 930, 195, true},
    {"Label29", "overlap-map:", 8160, 2040, 1110, 195, true},
    {"Label23", "KINE-Graphics", 8160, 2640, 1455, 255, false},
    {"Label19", "cup symbol:", 8160, 2880, 1095, 255, false},
    {"Label32", "cup   graph:", 8160, 3120, 990, 195, true},
    {"Label31", "head graph:", 8160, 3360, 1005, 195, true},
    {"Label20", "new origin x:", 8160, 3600, 1095, 255, false},
    {"Label21", "new origin y:", 8160, 3840, 1095, 255, false},
};

struct BoxSpec {
    const char* name;
    int top, width, height;
};

// Text1 to Text9 in number order; all stand at left 9360.
constexpr BoxSpec kTextBoxes[] = {
    {"Text1", 480, 495, 285},  {"Text2", 720, 495, 285},  {"Text3", 2880, 492, 192},
    {"Text4", 3600, 492, 192}, {"Text5", 3840, 492, 192}, {"Text6", 2040, 492, 288},
    {"Text7", 1800, 492, 228}, {"Text8", 3360, 492, 192}, {"Text9", 3120, 492, 192},
};

// The scale-factor box keeps its selection shown when the focus moves on, so the value just
// taken over stays marked.
class SelectionKeepingLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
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

QLabel* addLabel(QWidget* form, const LabelSpec& design) {
    auto* label = newCaptionLabel(QString(), form);
    place(label, design.name, design.left, design.top, design.width, design.height);
    label->setProperty(kAutoSize, design.autoSize);
    setCaption(label, QString::fromLatin1(design.caption));
    if (design.whiteBackground) setControlColours(label, Qt::white, Qt::black);
    return label;
}

QLabel* addNotice(QWidget* form, int index) {
    const QByteArray name = "Label" + QByteArray::number(14 + index);
    QLabel* notice =
        addLabel(form, {name.constData(), "", 240, 4680 + 240 * index, 720, 225, true});
    setControlColours(notice, QColor(0xFF, 0xFF, 0x00), Qt::black);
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

QPushButton* addFlatButton(QWidget* form, const char* name, const char* caption, QColor face,
                           QRect twips) {
    auto* button = new FlatButton(QString::fromLatin1(caption), face, form);
    place(button, name, twips.x(), twips.y(), twips.width(), twips.height());
    return button;
}

void addFileSelection(QWidget* form, MainControls& controls) {
    controls.driveList = new DriveList(form);
    place(controls.driveList, "Drive1", 240, 480, 1215, 315);
    controls.endButton =
        addFlatButton(form, "Command2", "END", QColor(0x80, 0x80, 0x80), {240, 960, 1095, 1575});
    controls.directoryList = new DirectoryList(form);
    place(controls.directoryList, "Dir1", 1560, 480, 3135, 2115);
    setControlColours(controls.directoryList, Qt::white, Qt::black);
    controls.fileList = new FileList(form);
    place(controls.fileList, "File1", 4800, 480, 3135, 2136);
    controls.fileList->setPattern(QStringLiteral("*.dat"));
    setControlColours(controls.fileList, Qt::white, Qt::black);
}

void addInformationPanel(QWidget* form, MainControls& controls) {
    controls.patientLabel = addLabel(form, {"Label10", "", 2400, 3240, 690, 195, true});
    controls.sideLabel = addLabel(form, {"Label11", "", 2400, 3480, 690, 195, true});
    controls.countLabel = addLabel(form, {"Label12", "", 2400, 3720, 690, 195, true});
    controls.monthsLabel = addLabel(form, {"Label13", "", 2400, 3960, 690, 195, true});
    for (int i = 0; i < 5; ++i) controls.notices[i] = addNotice(form, i);
}

void addSettingsPanel(QWidget* form, MainControls& controls) {
    for (int i = 0; i < 9; ++i) {
        const BoxSpec& design = kTextBoxes[i];
        auto* box = i == 0 ? new SelectionKeepingLineEdit(form) : new QLineEdit(form);
        place(box, design.name, 9360, design.top, design.width, design.height);
        box->setFrame(false);
        box->setTextMargins(0, 0, 0, 0);
        box->setAlignment(kTextAlignment);
        controls.settings.texts[i] = box;
    }
    setControlColours(controls.settings.texts[2], Qt::white, Qt::black);  // Text3, black text
    constexpr int kOptionLefts[] = {8160, 8640, 9120, 9600};
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(form);
        const QByteArray name = "Option" + QByteArray::number(i + 1);
        place(option, name.constData(), kOptionLefts[i], 1200, 255, 255);
        controls.settings.options[i] = option;
    }
}

void addViewButtons(QWidget* form, MainControls& controls) {
    controls.graphicsButton =
        addFlatButton(form, "Command1", "GRAPHICS", Qt::white, {8160, 4680, 1692, 372});
    controls.kineplotButton = addButton(form, "Command3", "KINEPLOT", 8160, 5040, 1692, 372);
    controls.tableButton = addButton(form, "Command4", "SHOW TABLE", 8160, 5400, 1692, 372);
    controls.comparabilityButton =
        addButton(form, "Command5", "COMP-ANALYSIS", 8160, 5760, 1692, 372);
}

}  // namespace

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
    return controls;
}

}  // namespace oskaplot
