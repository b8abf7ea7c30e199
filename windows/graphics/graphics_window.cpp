/*
 * Builds the graphics window's labels, graphs and buttons, places them from the design table and
 * redraws them on each resize. The constructor creates and names the controls first, because
 * placeAndRecordControls finds them by object name. After that, resizeEvent restores the
 * proportional layout, refills the header and draws the graphs. The flag inResize_ keeps the
 * boxes' own resized handlers from drawing during that pass.
 */
#include "windows/graphics/graphics_window.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include "core/views/graphics/graphics_header.h"
#include "core/views/graphics/graphics_layout.h"
#include "ui/flat_button.h"
#include "ui/name_caption.h"
#include "ui/picture_box.h"
#include "ui/twips.h"
#include "ui/widget_colours.h"
#include "windows/graphics/graphics_figures.h"

namespace oskaplot {

namespace {

const QColor kTitleBackground(0x00, 0x00, 0x40);
const QColor kReturnButtonGrey(0xC0, 0xC0, 0xC0);

}  // namespace

GraphicsWindow::GraphicsWindow(const ViewContext& context, QWidget* parent)
    : ViewShell(context, QStringLiteral("OSKAPLOT 2001 - GRAPHICS WINDOW"),
                graphicsFigures().viewName, parent),
      layout_(QSizeF(kGraphicsDesignWidth, kGraphicsDesignHeight)) {
    paintBackground(this, Qt::white);
    // Qt delays the resize event of a hidden window until it is shown, so resizeEvent does not
    // meet the label pointers before they are set below.
    resize(twipsSize(kGraphicsDesignWidth, kGraphicsDesignHeight));

    patientLabel_ = addHeaderLabel("patientLabel");
    periodLabel_ = addHeaderLabel("periodLabel");
    timeLimitLabel_ = addHeaderLabel("timeLimitLabel");
    timeScaleLabel_ = addHeaderLabel("timeScaleLabel");
    compLimitLabel_ = addHeaderLabel("compLimitLabel");
    xMigrationTitle_ =
        addTitleLabel("xMigrationTitle", " X-MIGRATION: HEAD/CUP (dashed)  + = lateral ");
    yMigrationTitle_ =
        addTitleLabel("yMigrationTitle", " Y-MIGRATION: HEAD/CUP (dashed) + = cranial");
    cupAngleTitle_ = addTitleLabel("cupAngleTitle", " CUP: INCLINATION + ANTEVERSION (dashed)");
    wearTitle_ = addTitleLabel("wearTitle", "  WEAR: X and Y (dashed)   + = medial / cranial");
    // Pictures are stored under the same index as their entries in graphicsFigures(), on which
    // drawGraph relies.
    for (std::size_t i = 0; i < pictures_.size(); ++i) pictures_[i] = addPicture(i);

    returnButton_ = new FlatButton(QStringLiteral("<<  FILE MENUE"), kReturnButtonGrey, this);
    returnButton_->setObjectName(QStringLiteral("returnButton"));
    printButton_ = new QPushButton(QStringLiteral("PRINT GRAPHICS"), this);
    printButton_->setObjectName(QStringLiteral("printButton"));
    connect(returnButton_, &QPushButton::clicked, this, &GraphicsWindow::returnToMain);
    connect(printButton_, &QPushButton::clicked, this, &GraphicsWindow::printWindow);

    placeAndRecordControls();
    // A hidden graph takes its title with it.
    const std::array<QLabel*, 4> titles = {xMigrationTitle_, yMigrationTitle_, cupAngleTitle_,
                                           wearTitle_};
    // Decided once, for the data the window was opened with. titles[i] must belong to
    // pictures_[i]. An explicitly hidden child stays hidden when the window is shown, though
    // resizeEvent still draws its canvas.
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        const bool shown = graphicsFigures().pictures[i].shown(context.data);
        titles[i]->setHidden(!shown);
        pictures_[i]->setHidden(!shown);
    }
}

// Starts without text; setHeaderCaptions fills it at each resize.
QLabel* GraphicsWindow::addHeaderLabel(const char* objectName) {
    auto* label = newCaptionLabel(QString(), this);
    label->setObjectName(QString::fromLatin1(objectName));
    setColours(label, systemWindowColour(), systemWindowTextColour());
    return label;
}

QLabel* GraphicsWindow::addTitleLabel(const char* objectName, const char* caption) {
    auto* label = newCaptionLabel(QString::fromLatin1(caption), this);
    label->setObjectName(QString::fromLatin1(objectName));
    setColours(label, kTitleBackground, Qt::white);
    return label;
}

PictureBox* GraphicsWindow::addPicture(std::size_t index) {
    const ViewFigure& figure = graphicsFigures().pictures[index];
    auto* picture = new PictureBox(this);
    picture->setObjectName(QString::fromLatin1(figure.objectName));
    picture->setBackground(systemWindowColour());
    picture->setForeground(systemWindowTextColour());
    picture->setBorder(true);
    // A picture whose image was resized lost its drawing; outside the window's own resize
    // handler (a pending resize at first show) it is drawn again at once.
    connect(picture, &PictureBox::resized, this, [this, index] {
        if (!inResize_) drawGraph(index);
    });
    addFigureMenu(picture, figure);
    return picture;
}

// Gives each control in the design table its place and records that as the starting point for
// later scaling.
void GraphicsWindow::placeAndRecordControls() {
    for (const GraphicsControlDesign& design : kGraphicsControls) {
        // Every name in the design table needs a child with that object name, created before this
        // call, since the result is used without a null check.
        auto* control = findChild<QWidget*>(QString::fromLatin1(design.name));
        const QRect rect = twipsRect(design.left, design.top, design.width, design.height);
        // A self-sizing control takes only its corner from the design and its size from its
        // content. It is recorded by position alone, so that the layout does not stretch it away
        // from its text.
        if (design.selfSizing) {
            control->move(rect.topLeft());
            control->adjustSize();
        } else {
            control->setGeometry(rect);
        }
        layout_.record(control,
                       design.selfSizing ? ProportionalLayout::Position : ProportionalLayout::All);
    }
}

// The layout is restored before the captions are set, because the room for the patient's name is
// worked out from the label's new position. The graphs come last, as a change of size discards a
// picture's drawing.
void GraphicsWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    inResize_ = true;
    layout_.restore(event->size());
    setHeaderCaptions();
    for (std::size_t i = 0; i < pictures_.size(); ++i) drawGraph(i);
    inResize_ = false;
}

void GraphicsWindow::setHeaderCaptions() {
    const GraphicsHeader header = graphicsHeader(context().data, context().decimalSeparator);
    // The pairs point into header, which therefore has to live until the loop is done.
    const std::pair<QLabel*, const std::string*> captions[] = {
        {patientLabel_, &header.patient},
        {periodLabel_, &header.period},
        {timeLimitLabel_, &header.timeLimit},
        {timeScaleLabel_, &header.timeScale},
        {compLimitLabel_, &header.compLimit}};
    for (const auto& [label, text] : captions) {
        label->setText(fromUtf8(*text));
        label->adjustSize();
    }
    // The patient's name gives way to the window's edge, so the side after it stays in sight.
    const QString patient = fromUtf8(header.patient);
    // The name must occur in the patient caption, which is cut into the parts before and after it.
    // In a caption "X: AB, left" with the name "AB", nameStart is 3, the first part is "X: " and
    // the rest starts at 3 + 2 = 5 with ", left".
    const QString name = fromUtf8(header.patientName);
    const qsizetype nameStart = patient.indexOf(name);
    // The left offset is reused as the right margin: at x = 20 in a window 800 wide, the caption
    // may take 800 - 20 - 20 = 760.
    const int rightMargin = patientLabel_->x();
    setNameCaption(patientLabel_, patient.left(nameStart), name,
                   patient.mid(nameStart + name.size()),
                   width() - patientLabel_->x() - rightMargin);
}

// Takes the description and the canvas by the same index and leaves the drawing to drawFigure.
void GraphicsWindow::drawGraph(std::size_t picture) {
    drawFigure(graphicsFigures().pictures[picture], pictures_[picture]->canvas());
}

// Empties all the pictures, hidden ones included; a later resize would draw them again.
void GraphicsWindow::beforeReturn() {
    for (PictureBox* picture : pictures_) picture->canvas().clear();
}

QWidget* createGraphicsWindow(const ViewContext& context) {
    return new GraphicsWindow(context);
}

}  // namespace oskaplot
