/*
 * Runs the print button: it tries the default printer first and turns to an A4 PDF when there is
 * none. Both ways draw through printHardcopyPage, so the page follows the same rules. Dialogs,
 * printer lookup and capture are reached through the services passed in. A cancelled dialog ends
 * the run without a message, while a failure is reported through inform.
 */
#include "print/print_button.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include "core/data/outside_text.h"
#include "core/data/text_encoding.h"
#include "print/print_button_services.h"
#include "ui/message_boxes.h"

namespace oskaplot {

namespace {

const QString kTitle = QStringLiteral("Hardcopy");

QString notPrinted(const QString& result) {
    return QStringLiteral("The window was not printed: %1.").arg(result);
}

void offerPdfInstead(QWidget* window, const QString& suggestedPdfPath,
                     const PrintButtonServices& services) {
    // Taken before any dialog opens, so that no dialog is in the picture.
    const QImage picture = services.hardcopy.capture(window);
    // printWindowHardcopy stopped at the missing printer before its own capture, so this is the
    // first picture taken in this run.
    if (picture.isNull()) {
        services.inform(window, notPrinted(kCaptureFailed));
        return;
    }
    const QString question =
        notPrinted(kNoPrinterFound) + QStringLiteral("\nSave the page as a PDF file instead?");
    if (!services.offerPdf(window, question)) return;
    const QString path = services.choosePdfPath(window, suggestedPdfPath);
    if (path.isEmpty()) return;
    if (!saveHardcopyPdf(picture, path))
        services.inform(window, QStringLiteral("The PDF file could not be written: %1")
                                    .arg(QString::fromStdString(isolated(
                                        displayPath(QFile::encodeName(path).toStdString())))));
}

}  // namespace

bool saveHardcopyPdf(const QImage& picture, const QString& path) {
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // On a portrait page a landscape picture is turned a quarter by the printing code.
    pdf.setPageOrientation(QPageLayout::Portrait);
    pdf.setDocName(kTitle);
    pdf.setFullPage(true);
    // A painter that ended well does not prove that bytes reached the disk, so the file's size is
    // checked too; QFileInfo gives 0 for a missing file.
    return printHardcopyPage(pdf, picture) && QFileInfo(path).size() > 0;
}

// Sets only the three dialogs; the hardcopy member keeps its defaults, the system's printer and
// capture.
PrintButtonServices PrintButtonServices::interactive() {
    PrintButtonServices s;
    s.inform = [](QWidget* parent, const QString& text) { warnAsTyped(parent, kTitle, text); };
    s.offerPdf = [](QWidget* parent, const QString& text) {
        return askAsTyped(parent, kTitle, text);
    };
    s.choosePdfPath = [](QWidget* parent, const QString& suggestedPath) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Save hardcopy as PDF"),
                                            suggestedPath, QStringLiteral("PDF files (*.pdf)"));
    };
    return s;
}

void runPrintButton(QWidget* window, const QString& suggestedPdfPath,
                    const PrintButtonServices& services) {
    const QString result = printWindowHardcopy(window, services.hardcopy);
    // The results are told apart by their text: a missing printer leads to the PDF offer, other
    // non-empty texts are only reported, and the empty text needs no message.
    if (result == kNoPrinterFound)
        offerPdfInstead(window, suggestedPdfPath, services);
    else if (!result.isEmpty())
        services.inform(window, notPrinted(result));
}

void runPrintButton(QWidget* window, const QString& suggestedPdfPath) {
    runPrintButton(window, suggestedPdfPath, PrintButtonServices::interactive());
}

}  // namespace oskaplot
