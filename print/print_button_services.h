// The dialogs behind a view's print button, replaceable so tests run without blocking.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

#include "print/hardcopy.h"

class QWidget;

namespace oskaplot {

struct PrintButtonServices {
    HardcopyServices hardcopy;
    // Tells the user why nothing was printed.
    std::function<void(QWidget* parent, const QString& text)> inform;
    // Asks whether to save the page as a PDF file instead; true for yes.
    std::function<bool(QWidget* parent, const QString& text)> offerPdf;
    // The PDF file's path chosen by the user, starting from the suggestion; empty when
    // cancelled.
    std::function<QString(QWidget* parent, const QString& suggestedPath)> choosePdfPath;

    // Message boxes and the file dialog of the toolkit, with the system's printer and capture.
    static PrintButtonServices interactive();
};

void runPrintButton(QWidget* window, const QString& suggestedPdfPath,
                    const PrintButtonServices& services);

// Writes the hardcopy page of the picture to a PDF file on A4. False when the file could not
// be written.
bool saveHardcopyPdf(const QImage& picture, const QString& path);

}  // namespace oskaplot
