// The window hardcopy on Qt: a picture of a window, through the clipboard, printed in grey on
// one page of the default printer, turned and fitted by the rules of print/hardcopy_core.h.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace oskaplot {

// Result texts of printWindowHardcopy; success is the empty text.
inline const QString kNoPrinterFound = QStringLiteral("no prt found");
inline const QString kCaptureFailed = QStringLiteral("capture failed");
inline const QString kPrintFailed = QStringLiteral("print failed");

// The default printer's name; empty when there is none.
QString defaultPrinterName();

// A picture of the window (the active window when null) with its frame and title bar where the
// window system draws one, else of its contents. The picture is put on the clipboard and stays
// there; the result is what the clipboard holds. Null when there is no window to take.
QImage captureActiveWindow(QWidget* window = nullptr);

// The services the hardcopy uses, replaceable so tests need neither printer nor screen.
struct HardcopyServices {
    std::function<QString()> printerName = defaultPrinterName;
    std::function<QImage(QWidget*)> capture = captureActiveWindow;
};

// Prints the window on one page of the default printer, as the document "Hardcopy". Returns
// the empty text on success, else kNoPrinterFound (nothing captured), kCaptureFailed or
// kPrintFailed (the printer is unknown to the printing system or could not be opened).
QString printWindowHardcopy(QWidget* window = nullptr, const HardcopyServices& services = {});

// Draws the picture in grey on one full page of the printer, which must be set up already
// (full page, document name). False when painting on the printer could not start.
bool printHardcopyPage(QPrinter& printer, const QImage& picture);

}  // namespace oskaplot
