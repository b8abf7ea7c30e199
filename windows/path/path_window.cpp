/*
 * Lays out the path plot and its tables on top of ViewShell, which holds the context and draws the
 * figure. The plot is drawn from the shared entry in pathFigures, which also serves the picture's
 * menu. The constructor creates, places and records the controls; each resize then restores them,
 * moves the table headings, renews the captions and draws the plot last. Table rows are printed
 * only when a table button is pressed and are wiped by the next resize.
 */
#include "windows/path/path_window.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include "core/views/path/path_layout.h"
#include "ui/picture_box.h"
#include "ui/twips.h"
#include "ui/widget_colours.h"
#include "windows/path/path_figures.h"

namespace oskaplot {

namespace {

const QColor kTableForeground(64, 0, 0);

const ViewFigure& plotFigure() {
    // There is always a first picture, since pathFigures either returns one entry or throws.
    return pathFigures().pictures.front();
}

}  // namespace

PathWindow::PathWindow(const ViewContext& context, QWidget* parent)
    : ViewShell(context, QString::fromLatin1(kPathWindowCaption), pathFigures().viewName, parent),
      layout_(QSizeF(kPathDesignWidth, kPathDesignHeight)) {
    paintBackground(this, systemWindowColour());
    // The window is still hidden, so Qt delivers the resize event before showing it, when the
    // controls exist and are recorded.
    resize(twipsSize(kPathDesignWidth, kPathDesignHeight));

    // The object names must match those in kPathControls, by which placeAndRecordControls looks
    // the controls up.
    returnButton_ = addButton("returnButton", " << FILE MENUE / SETTINGS");
    printButton_ = addButton("printButton", "PRINT GRAPHICS");
    headButton_ = addButton("headButton", "HEAD");
    cupButton_ = addButton("cupButton", "CUP");
    anglesButton_ = addButton("anglesButton", "ANGLES");

    plotPicture_ = new PictureBox(this);
    // The name comes from the figure entry, which took it from kPathControls, so the lookup by
    // name finds this picture too.
    plotPicture_->setObjectName(QString::fromLatin1(plotFigure().objectName));
    plotPicture_->setBackground(Qt::white);
    plotPicture_->setForeground(systemWindowTextColour());
    plotPicture_->setBorder(true);
    // A resized picture lost its drawing; outside the resize handler it is drawn again at once.
    connect(plotPicture_, &PictureBox::resized, this, [this] {
        if (!inResize_) drawPlot();
    });
    addFigureMenu(plotPicture_, plotFigure());
    tablePicture_ = new PictureBox(this);
    tablePicture_->setObjectName(QStringLiteral("tablePicture"));
    tablePicture_->setBackground(Qt::white);
    tablePicture_->setForeground(kTableForeground);
    tablePicture_->setBorder(true);

    const SideCaptions sides = sideCaptions(context.data.file.sideOfProsthesis);
    // A first text for measuring and placing; setCaptions replaces it with kGridsizeText on each
    // resize.
    gridsizeLabel_ = addLabel("gridsizeLabel", kGridsizeDesignText);
    leftSideLabel_ = addLabel("leftSideLabel", sides.left.c_str());
    cranialLabel_ = addLabel("cranialLabel", "cranial");
    setColours(cranialLabel_, Qt::white, Qt::black);
    rightSideLabel_ = addLabel("rightSideLabel", sides.right.c_str());
    tablesTitle_ = addLabel("tablesTitle", "PARAMETER - TABLES");
    setColours(tablesTitle_, Qt::white, systemWindowTextColour());
    timeHeading_ = addLabel("timeHeading", "TIME");
    firstHeading_ = addLabel("firstHeading", "");
    secondHeading_ = addLabel("secondHeading", "");
    firstHeading_->hide();
    secondHeading_->hide();

    connect(returnButton_, &QPushButton::clicked, this, &PathWindow::returnToMain);
    connect(printButton_, &QPushButton::clicked, this, &PathWindow::printWindow);
    connect(headButton_, &QPushButton::clicked, this, [this] { showTable(PathTable::Head); });
    connect(cupButton_, &QPushButton::clicked, this, [this] { showTable(PathTable::Cup); });
    connect(anglesButton_, &QPushButton::clicked, this, [this] { showTable(PathTable::Angles); });

    // Needs all controls in place as children, so it ends the constructor.
    placeAndRecordControls();
}

QPushButton* PathWindow::addButton(const char* objectName, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), this);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

QLabel* PathWindow::addLabel(const char* objectName, const char* caption) {
    // Captions are read as UTF-8, as setCaptions does with the same side texts; object names are
    // Latin-1.
    auto* label = newCaptionLabel(QString::fromUtf8(caption), this);
    label->setObjectName(QString::fromLatin1(objectName));
    setColours(label, systemWindowColour(), systemWindowTextColour());
    return label;
}

void PathWindow::placeAndRecordControls() {
    for (const PathControlDesign& design : kPathControls) {
        // The result is not checked for null, so a new entry in kPathControls needs a control of
        // the same name created in the constructor.
        auto* control = findChild<QWidget*>(QString::fromLatin1(design.name));
        const QRect rect = twipsRect(design.left, design.top, design.width, design.height);
        if (design.selfSizing) {
            // The size is taken from the text and only the corner from the design, so a caption is
            // not cut to a designed width.
            control->adjustSize();
            control->move(rect.topLeft());
        } else {
            control->setGeometry(rect);
        }
        // Recording follows placing, because the geometry the control has now is what later
        // resizes start from.
        layout_.record(control,
                       design.selfSizing ? ProportionalLayout::Position : ProportionalLayout::All);
    }
}

void PathWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // While this is set, the plot picture's resized signal draws nothing; otherwise restoring the
    // layout would draw the plot an extra time.
    inResize_ = true;
    clearTable();
    layout_.restore(event->size());
    // Must follow the restore: it measures from the table's new left edge and overrides the
    // horizontal place the headings were just given.
    placeHeadings();
    setCaptions();
    drawPlot();
    inResize_ = false;
}

// The table prints in a font that keeps its size, so its columns keep their distance from the
// table's left edge; the headings over them keep their designed distance from it too.
void PathWindow::placeHeadings() {
    const double tableLeft = pathControlDesign("tablePicture").left;
    for (QLabel* heading : {timeHeading_, firstHeading_, secondHeading_}) {
        // Kept in a variable so that the bytes behind constData stay alive during the lookup.
        const QByteArray name = heading->objectName().toLatin1();
        const double offset = pathControlDesign(name.constData()).left - tableLeft;
        // With 15 twips to a pixel, a heading designed 1200 twips right of the table's edge stays
        // 80 pixels from it at any window width. The height is left as the layout set it.
        heading->move(tablePicture_->x() + twipsToPixelsX(offset), heading->y());
    }
}

void PathWindow::clearTable() {
    firstHeading_->hide();
    secondHeading_->hide();
    tablePicture_->canvas().clear();
}

void PathWindow::setCaptions() {
    // The side captions are derived again from the file's side of prosthesis, and each label is
    // fitted to its text afterwards.
    const SideCaptions sides = sideCaptions(context().data.file.sideOfProsthesis);
    const std::pair<QLabel*, std::string> captions[] = {{gridsizeLabel_, kGridsizeText},
                                                        {leftSideLabel_, sides.left},
                                                        {rightSideLabel_, sides.right}};
    for (const auto& [label, text] : captions) {
        label->setText(fromUtf8(text));
        label->adjustSize();
    }
}

void PathWindow::drawPlot() {
    drawFigure(plotFigure(), plotPicture_->canvas());
}

void PathWindow::showTable(PathTable table) {
    // Printing continues below what is already there, so a second press would otherwise add its
    // rows under the first table.
    tablePicture_->canvas().clear();
    const PathTableHeadings headings = pathTableHeadings(table);
    firstHeading_->setText(fromUtf8(headings.x));
    secondHeading_->setText(fromUtf8(headings.y));
    for (QLabel* heading : {firstHeading_, secondHeading_}) {
        // Fitted before showing, since the headings start out empty and change their text with the
        // table.
        heading->adjustSize();
        heading->show();
    }
    for (const PrintLine& row : pathTableRows(context().data, table, context().decimalSeparator))
        tablePicture_->canvas().printLine(row);
}

void PathWindow::beforeReturn() {
    // Only the headings are hidden here; unlike clearTable, this leaves the printed rows on the
    // picture.
    firstHeading_->hide();
    secondHeading_->hide();
}

QWidget* createPathWindow(const ViewContext& context) {
    // No parent is passed, so the window is a top-level one that no Qt parent deletes.
    return new PathWindow(context);
}

}  // namespace oskaplot
