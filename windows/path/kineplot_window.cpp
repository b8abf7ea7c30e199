/*
 * Shows a plot picture beside a table picture and fills both from the data set behind
 * context_.set. The constructor creates the controls, then places them by object name and records
 * them in layout_. Each resize restores the recorded proportions, wipes the table and draws the
 * plot again, while the three table buttons print rows on demand. The return button and the
 * window's close box both end in returnToMain, which disposes of the window. The set is read again
 * at every drawing, so it must stay valid as long as the window does.
 */
#include "windows/path/kineplot_window.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include "core/views/path/kineplot_layout.h"
#include "print/print_button.h"
#include "ui/picture_box.h"
#include "ui/title_bar_only.h"
#include "ui/twips.h"
#include "ui/ui_font.h"
#include "ui/widget_colours.h"
#include "windows/path/path_plot.h"

namespace oskaplot {

namespace {

const QColor kTableForeground(64, 0, 0);

}  // namespace

KineplotWindow::KineplotWindow(const ViewContext& context, QWidget* parent)
    : QWidget(parent, kTitleBarOnly),
      context_(context),
      layout_(QSizeF(kKineplotDesignWidth, kKineplotDesignHeight)) {
    setWindowTitle(QString::fromLatin1(kKineplotCaption));
    askForTitleBarOnly(this, WindowBorder::Sizeable);
    setFont(classicUiFont());
    paintBackground(this, systemWindowColour());
    // A widget that is not yet visible gets its resize event before it is shown, not here, so
    // resizeEvent does not run before the controls below exist.
    resize(twipsSize(kKineplotDesignWidth, kKineplotDesignHeight));

    // The object names are lookup keys: placeAndRecordControls finds each control by the name in
    // kKineplotControls, so the two must change together.
    returnButton_ = addButton("Command1", " << FILE MENUE / SETTINGS");
    printButton_ = addButton("Command2", "PRINT GRAPHICS");
    headButton_ = addButton("Command3", "HEAD");
    cupButton_ = addButton("Command4", "CUP");
    anglesButton_ = addButton("Command5", "ANGLES");

    plotPicture_ = new PictureBox(this);
    plotPicture_->setObjectName(QStringLiteral("Picture1"));
    plotPicture_->setBackground(Qt::white);
    plotPicture_->setForeground(systemWindowTextColour());
    plotPicture_->setBorder(true);
    // A resized picture lost its drawing; outside the resize handler it is drawn again at once.
    connect(plotPicture_, &PictureBox::resized, this, [this] {
        if (!inResize_) drawPlot();
    });
    tablePicture_ = new PictureBox(this);
    tablePicture_->setObjectName(QStringLiteral("Picture2"));
    tablePicture_->setBackground(Qt::white);
    tablePicture_->setForeground(kTableForeground);
    tablePicture_->setBorder(true);

    const SideCaptions sides = sideCaptions(context_.set->sideOfProsthesis);
    // The design text stands only until the first resize, when setCaptions puts kGridsizeText in
    // its place.
    gridsizeLabel_ = addLabel("Label1", kGridsizeDesignText);
    leftSideLabel_ = addLabel("Label5", sides.left.c_str());
    cranialLabel_ = addLabel("Label6", "cranial");
    setColours(cranialLabel_, Qt::white, Qt::black);
    rightSideLabel_ = addLabel("Label7", sides.right.c_str());
    tablesTitle_ = addLabel("Label14", "PARAMETER - TABLES");
    setColours(tablesTitle_, Qt::white, systemWindowTextColour());
    timeHeading_ = addLabel("Label15", "TIME");
    firstHeading_ = addLabel("Label16", "");
    secondHeading_ = addLabel("Label17", "");
    firstHeading_->hide();
    secondHeading_->hide();

    connect(returnButton_, &QPushButton::clicked, this, &KineplotWindow::returnToMain);
    connect(printButton_, &QPushButton::clicked, this, &KineplotWindow::printWindow);
    connect(headButton_, &QPushButton::clicked, this, [this] { showTable(PathTable::Head); });
    connect(cupButton_, &QPushButton::clicked, this, [this] { showTable(PathTable::Cup); });
    connect(anglesButton_, &QPushButton::clicked, this, [this] { showTable(PathTable::Angles); });

    // Comes last because findChild sees only the children created so far.
    placeAndRecordControls();
}

QPushButton* KineplotWindow::addButton(const char* objectName, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), this);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

QLabel* KineplotWindow::addLabel(const char* objectName, const char* caption) {
    auto* label = newCaptionLabel(QString::fromUtf8(caption), this);
    label->setObjectName(QString::fromLatin1(objectName));
    // These are the default colours; a label that needs others, such as "cranial", must be
    // recoloured after this call.
    setColours(label, systemWindowColour(), systemWindowTextColour());
    return label;
}

void KineplotWindow::placeAndRecordControls() {
    for (const KineplotControlDesign& design : kKineplotControls) {
        // findChild gives null when no child has the name, and the result is used unchecked, so
        // each design entry needs a control with exactly that object name.
        auto* control = findChild<QWidget*>(QString::fromLatin1(design.name));
        const QRect rect = twipsRect(design.left, design.top, design.width, design.height);
        // A self-sizing control takes only its top left corner from the design; its size follows
        // its text.
        if (design.selfSizing) {
            control->adjustSize();
            control->move(rect.topLeft());
        } else {
            control->setGeometry(rect);
        }
        // The placed geometry becomes the reference for later resizes, so it is recorded after
        // placing. Self-sizing controls record their position alone.
        layout_.record(control,
                       design.selfSizing ? ProportionalLayout::Position : ProportionalLayout::All);
    }
}

void KineplotWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Restoring the layout resizes the plot picture, and its resized signal would draw the plot
    // once more; the flag leaves that to the drawPlot call below.
    inResize_ = true;
    // The table is not printed again after a resize; its rows and headings return with the next
    // press of a table button.
    clearTable();
    layout_.restore(event->size());
    setCaptions();
    drawPlot();
    inResize_ = false;
}

void KineplotWindow::clearTable() {
    firstHeading_->hide();
    secondHeading_->hide();
    tablePicture_->canvas().clear();
}

void KineplotWindow::setCaptions() {
    const SideCaptions sides = sideCaptions(context_.set->sideOfProsthesis);
    const std::pair<QLabel*, std::string> captions[] = {{gridsizeLabel_, kGridsizeText},
                                                        {leftSideLabel_, sides.left},
                                                        {rightSideLabel_, sides.right}};
    for (const auto& [label, text] : captions) {
        label->setText(fromUtf8(text));
        label->adjustSize();
    }
}

void KineplotWindow::drawPlot() {
    pathFlags_ = drawPathPlot(*context_.set, plotPicture_->canvas());
}

void KineplotWindow::showTable(PathTable table) {
    // Rows are added one after another, so the previous table has to go first.
    tablePicture_->canvas().clear();
    const PathTableHeadings headings = pathTableHeadings(table);
    firstHeading_->setText(fromUtf8(headings.x));
    secondHeading_->setText(fromUtf8(headings.y));
    for (QLabel* heading : {firstHeading_, secondHeading_}) {
        // The new text may be longer or shorter than the last heading, so the label is fitted
        // before it appears.
        heading->adjustSize();
        heading->show();
    }
    for (const PrintLine& row : pathTableRows(*context_.set, table, context_.decimalSeparator))
        tablePicture_->canvas().printLine(row);
}

void KineplotWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps Qt from closing the window itself, so the close box takes the same
    // way out as the return button.
    event->ignore();
    returnToMain();
}

void KineplotWindow::returnToMain() {
    firstHeading_->hide();
    secondHeading_->hide();
    hide();
    // Deletion waits for the event loop because this may run inside a click signal of the window's
    // own button. The members, context_ among them, are therefore still usable in the callback
    // below.
    deleteLater();
    if (context_.returnToMain) context_.returnToMain();
}

void KineplotWindow::printWindow() {
    const QFileInfo dataFile(fromUtf8(context_.set->dataFilePath));
    // Only the last suffix is dropped: "/data/run.1.dat" gives "/data/run.1-kineplot.pdf". A path
    // without a base name, such as an empty one, gives plain "kineplot.pdf".
    const QString pdf = dataFile.completeBaseName().isEmpty()
                            ? QStringLiteral("kineplot.pdf")
                            : dataFile.path() + QLatin1Char('/') + dataFile.completeBaseName() +
                                  QStringLiteral("-kineplot.pdf");
    runPrintButton(this, pdf);
}

QWidget* createKineplotWindow(const ViewContext& context) {
    // Created without a parent, so no Qt parent deletes it; returnToMain does.
    return new KineplotWindow(context);
}

}  // namespace oskaplot
