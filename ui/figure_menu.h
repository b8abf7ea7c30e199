// The context menu of a picture: "Save picture as PDF…", "Save picture as SVG…", for pictures
// with an annotated form "Save annotated picture as PDF…" and "…as SVG…", and "Copy picture".
// The figure is drawn again by the picture's own drawing routine on a vector canvas of the
// picture's current size, colours and font; the annotated form draws title, axes and legend
// around it. A save is offered beside the data file.
#pragma once

#include <QMenu>
#include <functional>
#include <string>

#include "ui/figure_writer.h"

class QAction;

namespace oskaplot {

class PictureBox;

class FigureMenu : public QMenu {
    Q_OBJECT
public:
    // A right-click on `picture` opens the menu; the figure files are named after `dataFile`,
    // the view and the picture ("P1-graphics-x-migration.svg").
    FigureMenu(PictureBox* picture, std::string dataFile, std::string viewName,
               std::string pictureName, DrawPicture draw);

    // Asks where to save, starting from the suggested path; an empty answer cancels. A file
    // dialog unless replaced (by tests).
    using AskPath = std::function<QString(QWidget* parent, const QString& title,
                                          const QString& suggested, const QString& filter)>;
    void setAskPath(AskPath ask) { askPath_ = std::move(ask); }
    // Shows a warning (a modal message box unless replaced).
    using Warn = std::function<void(QWidget* parent, const QString& title, const QString& text)>;
    void setWarn(Warn warn) { warn_ = std::move(warn); }

    // Adds the annotated form's entries: the picture drawn by `draw`, inside `surround`. Its
    // files are named after the picture with "-annotated".
    void addAnnotatedForm(DrawPicture draw, SurroundPicture surround);

    QAction* savePdfAction() const { return savePdf_; }
    QAction* saveAnnotatedPdfAction() const { return saveAnnotatedPdf_; }  // null without one
    QAction* saveAnnotatedSvgAction() const { return saveAnnotatedSvg_; }
    QAction* saveSvgAction() const { return saveSvg_; }
    QAction* copyAction() const { return copy_; }

    // Where a save of the format is suggested: beside the data file.
    QString suggestedPath(FigureFormat format, bool annotated = false) const;
    // The picture as it is now: its size, colours, font and border.
    PictureLook look() const;
    // The figure's file content as it would be saved now, plain or annotated.
    QByteArray figure(FigureFormat format, bool annotated = false) const;

    // Asks for a path and saves the figure there; a failure is shown with the path and reason.
    void save(FigureFormat format, bool annotated = false);
    // Puts the figure on the clipboard as SVG and as the picture's image.
    void copyToClipboard() const;

private:
    PictureBox* picture_;
    std::string dataFile_, viewName_, pictureName_;
    DrawPicture draw_;
    DrawPicture annotatedDraw_;
    SurroundPicture surround_;
    AskPath askPath_;
    Warn warn_;
    QAction* savePdf_;
    QAction* saveSvg_;
    QAction* copy_;
    QAction* saveAnnotatedPdf_ = nullptr;
    QAction* saveAnnotatedSvg_ = nullptr;
};

}  // namespace oskaplot
