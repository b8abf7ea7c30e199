/*
 * Lays out the comparability window and keeps its header and two plots drawn. The constructor
 * places the controls at their design geometry and records them in layout_; resizeEvent then
 * stretches them and redraws everything from the context's data. A picture box that is resized at
 * another time redraws itself through its resized signal. The flag inResize_ decides which of the
 * two paths draws.
 */
#include "windows/comparability/comparability_window.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include "core/views/comparability/comparability_content.h"
#include "ui/picture_box.h"
#include "ui/twips.h"
#include "ui/widget_colours.h"
#include "windows/comparability/comparability_drawing.h"
#include "windows/comparability/comparability_figures.h"

namespace oskaplot {

namespace {

// The right plot spans 4560 to 4560 + 4092 = 8652, inside this width. Both plots end at 1680 +
// 4092 = 5772, just above the buttons at 5880.
constexpr double kDesignWidth = 8868;   // twips
constexpr double kDesignHeight = 6348;  // twips

}  // namespace

ComparabilityWindow::ComparabilityWindow(const ViewContext& context, QWidget* parent)
    : ViewShell(context, QStringLiteral("OSKAPLOT 2001 - COMPARABILITY ANALYSIS"),
                comparabilityFigures().viewName, parent),
      layout_(QSizeF(kDesignWidth, kDesignHeight)) {
    // The window is still hidden, so Qt holds the resize event back until it is shown. That
    // matters because resizeEvent uses surface_ and both plots, which do not exist yet.
    resize(twipsSize(kDesignWidth, kDesignHeight));

    // Created before the other children, so it lies beneath them in Qt's stacking order and the
    // titles, plots and buttons stay visible on top.
    surface_ = new PictureBox(this);
    surface_->setObjectName(QStringLiteral("headerSurface"));
    surface_->setBackground(systemWindowColour());
    surface_->setForeground(systemWindowTextColour());
    surface_->setGeometry(rect());
    connect(surface_, &PictureBox::resized, this, [this] {
        if (!inResize_) printHeader();
    });

    yLinesTitle_ = addTitle("yLinesTitle", "comparability grid / distances of y-parallel-lines");
    yLinesTitle_->setGeometry(twipsRect(240, 1440, 3996, 192));
    // The pointer is stored before the box is placed, since placePlot and the resized handler both
    // reach the box through plots_.
    plots_[0] = addPlot(0);
    placePlot(0);
    xLinesTitle_ = addTitle("xLinesTitle", "comparability grid / distances of x-parallel-lines");
    xLinesTitle_->setGeometry(twipsRect(4560, 1440, 3984, 192));
    plots_[1] = addPlot(1);
    placePlot(1);
    returnButton_ = new QPushButton(QStringLiteral("<< FILE MENUE"), this);
    returnButton_->setObjectName(QStringLiteral("returnButton"));
    returnButton_->setGeometry(twipsRect(240, 5880, 2172, 372));
    printButton_ = new QPushButton(QStringLiteral("PRINT FORM"), this);
    printButton_->setObjectName(QStringLiteral("printButton"));
    printButton_->setGeometry(twipsRect(6480, 5880, 2172, 372));
    connect(returnButton_, &QPushButton::clicked, this, &ComparabilityWindow::returnToMain);
    connect(printButton_, &QPushButton::clicked, this, &ComparabilityWindow::printWindow);

    // Recorded last, when each control has its design geometry. surface_ is left out because
    // resizeEvent gives it the whole window.
    for (QWidget* control : std::initializer_list<QWidget*>{xLinesTitle_, yLinesTitle_, plots_[0],
                                                            plots_[1], printButton_, returnButton_})
        layout_.record(control, ProportionalLayout::All);
}

QLabel* ComparabilityWindow::addTitle(const char* objectName, const char* caption) {
    auto* label = newCaptionLabel(QString::fromLatin1(caption), this);
    label->setObjectName(QString::fromLatin1(objectName));
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, systemWindowColour());
    palette.setColor(QPalette::WindowText, systemWindowTextColour());
    label->setPalette(palette);
    // A label does not paint its palette's window colour by itself; without this the surface would
    // show through behind the title.
    label->setAutoFillBackground(true);
    return label;
}

// The index selects both the figure description and the slot in plots_, so the two must keep the
// same order. The caller stores the returned box; the window is its parent and deletes it.
PictureBox* ComparabilityWindow::addPlot(std::size_t index) {
    const ViewFigure& figure = comparabilityFigures().pictures[index];
    auto* plot = new PictureBox(this);
    plot->setObjectName(QString::fromLatin1(figure.objectName));
    plot->setBackground(systemWindowColour());
    plot->setForeground(systemWindowTextColour());
    plot->setBorder(true);
    // A plot whose image was resized outside the resize handler (a pending resize at first
    // show) lost its drawing and is drawn again at once.
    connect(plot, &PictureBox::resized, this, [this, index] {
        if (!inResize_) drawPlot(index);
    });
    addFigureMenu(plot, figure);
    return plot;
}

void ComparabilityWindow::placePlot(std::size_t index) {
    const ViewFigure& figure = comparabilityFigures().pictures[index];
    plots_[index]->setGeometry(
        twipsRect(figure.designLeft, figure.designTop, figure.designWidth, figure.designHeight));
}

// Geometry comes first and drawing second, because a resized box loses its image. While inResize_
// is set the resized handlers stay quiet, so the header and each plot are drawn once, after all
// boxes have their final size.
void ComparabilityWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    inResize_ = true;
    surface_->canvas().clear();
    surface_->setGeometry(QRect(QPoint(0, 0), event->size()));
    layout_.restore(event->size());
    printHeader();
    for (std::size_t i = 0; i < plots_.size(); ++i) drawPlot(i);
    inResize_ = false;
}

// Fetches the header anew from the context each time and clears the surface before printing, so
// repeated calls do not overprint.
void ComparabilityWindow::printHeader() {
    printComparabilityHeader(
        surface_->canvas(),
        comparabilityHeader(context().data, context().decimalSeparator, context().today));
}

void ComparabilityWindow::drawPlot(std::size_t index) {
    drawFigure(comparabilityFigures().pictures[index], plots_[index]->canvas());
}

QWidget* createComparabilityWindow(const ViewContext& context) {
    return new ComparabilityWindow(context);
}

}  // namespace oskaplot
