// The frame all view windows share: a title bar without control box, the classic font, one way
// back to the main window for the return button, Escape and a close from the window manager
// alike, Tab through the controls in reading order and Enter pressing a focused button, and
// the print button's hardcopy with its PDF file offered beside the data file, and the context
// menu that saves or copies a picture as a vector figure.
#pragma once

#include <QWidget>
#include <string>

#include "ui/figure_writer.h"
#include "windows/view_context.h"
#include "windows/view_figure.h"

namespace oskaplot {

class PictureBox;

class ViewShell : public QWidget {
    Q_OBJECT
public:
    // viewName names the PDF file offered when no printer is found, such as "graphics".
    ViewShell(const ViewContext& context, const QString& title, std::string viewName,
              QWidget* parent = nullptr);

protected:
    const ViewContext& context() const { return context_; }

    // Hides the view, deletes it once control is back in the event loop and shows the main
    // window again.
    void returnToMain();
    // Prints the window; without a printer, offers it as a PDF file.
    void printWindow();
    // What the view's pictures are drawn from besides the evaluated file.
    FigureInputs figureInputs() const { return {context_.decimalSeparator, context_.today}; }
    // Draws one of the view's pictures of the evaluated file.
    void drawFigure(const ViewFigure& figure, Canvas& canvas) const;
    // Gives the picture the menu that saves or copies it as a figure named after the data file,
    // the view and the figure's picture name, drawn as the screen is.
    void addFigureMenu(PictureBox* picture, const ViewFigure& figure);
    // What the view does on its way back, before it is hidden.
    virtual void beforeReturn() {}

    // A close by the window system leaves the view as its return button does.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ViewContext context_;
    std::string viewName_;
    bool keyboardPrepared_ = false;
};

}  // namespace oskaplot
