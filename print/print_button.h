// What a view's print button does: prints the window on one page of the default printer and
// tells the user when that was not possible; without a default printer it offers to save the
// same page as a PDF file instead.
#pragma once

#include <QString>

class QWidget;

namespace oskaplot {

// suggestedPdfPath: where the PDF goes by default, such as the data file's directory and
// name with "-graphics.pdf".
void runPrintButton(QWidget* window, const QString& suggestedPdfPath);

}  // namespace oskaplot
