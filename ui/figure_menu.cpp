/*
 * Hangs a context menu on a picture and turns its entries into figure files or clipboard content.
 * Every entry ends in figure(), which takes the picture's current look and has the figure writer
 * run the stored drawing routine again, so nothing is cached between uses. Saving first asks for a
 * path, then draws, then writes, and reports a failure through a replaceable warning function. The
 * annotated entries exist only after addAnnotatedForm, which supplies the second drawing routine
 * and the surround.
 */
#include "ui/figure_menu.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

#include "core/data/data_paths.h"
#include "core/data/text_encoding.h"
#include "core/output/figure_file.h"
#include "ui/message_boxes.h"
#include "ui/picture_box.h"

namespace oskaplot {

namespace {

const QString kSvgMimeType = QStringLiteral("image/svg+xml");

// The dialog returns an empty string when it is cancelled, which save() takes as the sign to stop.
QString askWithDialog(QWidget* parent, const QString& title, const QString& suggested,
                      const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

void warnWithMessageBox(QWidget* parent, const QString& title, const QString& text) {
    warnAsTyped(parent, title, text);
}

}  // namespace

// The picture is also the menu's parent, so Qt deletes the menu with it and picture_ does not
// outlive its widget.
FigureMenu::FigureMenu(PictureBox* picture, std::string dataFile, std::string viewName,
                       std::string pictureName, DrawPicture draw)
    : QMenu(picture),
      picture_(picture),
      dataFile_(std::move(dataFile)),
      viewName_(std::move(viewName)),
      pictureName_(std::move(pictureName)),
      draw_(std::move(draw)),
      askPath_(askWithDialog),
      warn_(warnWithMessageBox) {
    setObjectName(QStringLiteral("figureMenu"));
    savePdf_ = addAction(tr("Save picture as PDF…"), this, [this] { save(FigureFormat::Pdf); });
    savePdf_->setObjectName(QStringLiteral("savePictureAsPdfAction"));
    saveSvg_ = addAction(tr("Save picture as SVG…"), this, [this] { save(FigureFormat::Svg); });
    saveSvg_->setObjectName(QStringLiteral("savePictureAsSvgAction"));
    copy_ = addAction(tr("Copy picture"), this, [this] { copyToClipboard(); });
    copy_->setObjectName(QStringLiteral("copyPictureAction"));
    // With this policy the widget emits customContextMenuRequested instead of handling the event
    // itself. The position arrives in the picture's coordinates, while popup() needs global ones.
    picture_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(picture_, &QWidget::customContextMenuRequested, this,
            [this](QPoint position) { popup(picture_->mapToGlobal(position)); });
}

void FigureMenu::addAnnotatedForm(DrawPicture draw, SurroundPicture surround) {
    annotatedDraw_ = std::move(draw);
    surround_ = std::move(surround);
    saveAnnotatedPdf_ = new QAction(tr("Save annotated picture as PDF…"), this);
    saveAnnotatedPdf_->setObjectName(QStringLiteral("saveAnnotatedPictureAsPdfAction"));
    connect(saveAnnotatedPdf_, &QAction::triggered, this,
            [this] { save(FigureFormat::Pdf, true); });
    saveAnnotatedSvg_ = new QAction(tr("Save annotated picture as SVG…"), this);
    saveAnnotatedSvg_->setObjectName(QStringLiteral("saveAnnotatedPictureAsSvgAction"));
    connect(saveAnnotatedSvg_, &QAction::triggered, this,
            [this] { save(FigureFormat::Svg, true); });
    // Inserted before the copy entry, since addAction would put them after it.
    insertActions(copy_, {saveAnnotatedPdf_, saveAnnotatedSvg_});
}

QString FigureMenu::suggestedPath(FigureFormat format, bool annotated) const {
    const std::string picture = annotated ? pictureName_ + "-annotated" : pictureName_;
    return QFile::decodeName(
        figureFilePath(dataFile_, viewName_, picture, figureExtension(format)).c_str());
}

// The size is that of the canvas image; figureSize adds the border, so a bordered 400 x 300 image
// gives a 402 x 302 figure.
PictureLook FigureMenu::look() const {
    const ImageCanvas& canvas = picture_->imageCanvas();
    return {canvas.image().size(), canvas.background(),          canvas.foreground(),
            canvas.font(),         canvas.image().logicalDpiY(), picture_->hasBorder()};
}

QByteArray FigureMenu::figure(FigureFormat format, bool annotated) const {
    const QString title = QFileInfo(suggestedPath(format, annotated)).completeBaseName();
    // An empty surround_ cannot be called, so without an annotated form the plain figure is
    // returned.
    if (annotated && surround_)
        return annotatedFigureBytes(format, look(), annotatedDraw_, surround_, title);
    return figureBytes(format, look(), draw_, title);
}

void FigureMenu::save(FigureFormat format, bool annotated) {
    const bool pdf = format == FigureFormat::Pdf;
    const QString question =
        annotated
            ? (pdf ? tr("Save annotated picture as PDF") : tr("Save annotated picture as SVG"))
            : (pdf ? tr("Save picture as PDF") : tr("Save picture as SVG"));
    const QString path = askPath_(picture_->window(), question, suggestedPath(format, annotated),
                                  pdf ? tr("PDF files (*.pdf)") : tr("SVG files (*.svg)"));
    if (path.isEmpty()) return;
    // Drawn only once a path is chosen, so a cancelled save costs no drawing and the figure shows
    // the picture as it is after the dialog closes.
    const QByteArray bytes = figure(format, annotated);
    const std::string target = QFile::encodeName(path).toStdString();
    // An empty figure counts as a failed write and leaves the target untouched; both failures then
    // share the warning below. The length is passed explicitly because a PDF may contain zero
    // bytes.
    const FileWriteResult written =
        bytes.isEmpty()
            ? FileWriteResult{false, "Cannot write " + target + ": the picture cannot be drawn"}
            : writeFigureFile(dataFile_, target,
                              std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!written.ok && warn_)
        warn_(picture_->window(), picture_->window()->windowTitle(),
              tr("The picture was not saved.\n%1")
                  .arg(QString::fromStdString(displayPath(written.message))));
}

// Offers two formats at once, so the receiving program can take vectors or pixels. The clipboard
// takes ownership of the data object, which must not be deleted here.
void FigureMenu::copyToClipboard() const {
    auto* data = new QMimeData;
    data->setData(kSvgMimeType, figure(FigureFormat::Svg));
    data->setImageData(picture_->grab().toImage());  // as the screen shows it, border and all
    QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace oskaplot
