/*
 * Sets up the frame in the constructor, leaves the keyboard set-up to the first show, and leads
 * both Escape and a close by the window system into returnToMain. Printing, drawing and the figure
 * menus all read the view's own context_, so they work from the same evaluated file.
 */
#include "windows/view_shell.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QShortcut>

#include "core/data/data_paths.h"
#include "print/print_button.h"
#include "ui/figure_menu.h"
#include "ui/keyboard_use.h"
#include "ui/title_bar_only.h"
#include "ui/ui_font.h"
#include "windows/annotation/annotated_figure.h"

namespace oskaplot {

ViewShell::ViewShell(const ViewContext& context, const QString& title, std::string viewName,
                     QWidget* parent)
    : QWidget(parent, kTitleBarOnly), context_(context), viewName_(std::move(viewName)) {
    setWindowTitle(title);
    askForTitleBarOnly(this, WindowBorder::Sizeable);
    setFont(classicUiFont());
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("returnShortcut"));
    connect(escape, &QShortcut::activated, this, &ViewShell::returnToMain);
}

// The view's controls exist and stand in their places once it is first shown.
void ViewShell::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A view hidden and shown again gets another show event; the flag keeps the keyboard set-up
    // from running twice.
    if (keyboardPrepared_) return;
    keyboardPrepared_ = true;
    setReadingTabOrder(this);
    pressButtonsOnEnter(this);
}

void ViewShell::closeEvent(QCloseEvent* event) {
    // Ignored so that Qt does not finish the close itself; returnToMain hides and deletes the view
    // instead.
    event->ignore();
    returnToMain();
}

// beforeReturn comes first, while the view is still on screen. The call can come from one of the
// view's own event handlers, so deletion is deferred, which also keeps context_ valid for the
// callback at the end.
void ViewShell::returnToMain() {
    beforeReturn();
    hide();
    deleteLater();
    if (context_.returnToMain) context_.returnToMain();
}

void ViewShell::printWindow() {
    runPrintButton(
        this, QString::fromStdString(hardcopyPdfPath(context_.data.file.dataFilePath, viewName_)));
}

void ViewShell::drawFigure(const ViewFigure& figure, Canvas& canvas) const {
    figure.draw(canvas, context_.data, figureInputs());
}

// The menu's drawing function holds figure by reference, so figure must outlive the menu; a
// temporary must not be passed.
void ViewShell::addFigureMenu(PictureBox* picture, const ViewFigure& figure) {
    auto* menu =
        new FigureMenu(picture, context_.data.file.dataFilePath, viewName_, figure.pictureName,
                       [this, &figure](Canvas& canvas) { drawFigure(figure, canvas); });
    if (figure.annotate)
        menu->addAnnotatedForm(annotatedPicture(figure, context_.data, figureInputs()),
                               annotatedSurround(figure, context_.data, figureInputs()));
}

}  // namespace oskaplot
