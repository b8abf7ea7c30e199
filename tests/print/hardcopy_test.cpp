// The hardcopy's Qt layer with printer name, capture and dialogs injected: its results, the
// print button's fallback to a PDF file, and the printed page itself.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include "print/hardcopy.h"
#include "print/print_button_services.h"
#include "tests/print/pdf_probe.h"

namespace oskaplot::hardcopy_test {

// One sample of the rendered page and the grey expected there, from 0 for black to 255 for white.
// printedPage() accepts a deviation of 8 either way.
struct Probe {
    double x, y;  // fractions of the page
    int level;
};

// What the stubbed file dialog in printButton() answers: an empty path, a path in the temporary
// directory, or a path below a directory that does not exist.
enum class Chosen { Cancel, Writable, Unwritable };

}  // namespace oskaplot::hardcopy_test

// The macro must stand at global scope and name its type from there, so both types live in a named
// namespace instead of the anonymous one below. Test columns store their values as QVariant, which
// needs the metatype.
Q_DECLARE_METATYPE(oskaplot::hardcopy_test::Probe)
Q_DECLARE_METATYPE(oskaplot::hardcopy_test::Chosen)

namespace oskaplot {

using hardcopy_test::Chosen;
using hardcopy_test::Probe;

namespace {

// Pure red (grey 85) with a black band along its top tenth, so that grey conversion, turning
// and fit all show on the printed page.
QImage bandedPicture(int width, int height) {
    // A new QImage has undefined pixels, so the fill must come before the band is painted.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 0));
    QPainter painter(&picture);
    // Integer division sets the band's height: 300 rows give a band of 30, 60 rows one of 6.
    painter.fillRect(0, 0, width, height / 10, Qt::black);
    return picture;
}

// Collects the calls the stubbed services receive, so that printButton() can check which dialogs
// appeared and with what text.
struct ButtonRecord {
    QStringList informed;
    QStringList offered;
    QStringList suggested;
    int captures = 0;
};

}  // namespace

// Qt Test calls a slot ending in _data first, then runs the slot of the same name once per row;
// QFETCH reads that row's columns.
class HardcopyTest : public QObject {
    Q_OBJECT

private slots:
    // A failure here keeps the test functions from running, as two of them write into this
    // directory.
    void initTestCase() { QVERIFY(tempDir.isValid()); }

    void resultWithoutPrinterOrPicture_data();
    void resultWithoutPrinterOrPicture();
    void captureLeavesThePictureOnTheClipboard();
    void printedPage_data();
    void printedPage();
    void printButton_data();
    void printButton();

private:
    // Shared by printedPage() and printButton(), which name their files after the row's tag. Tags
    // must therefore stay unique across both, or a file left by one row would satisfy the
    // existence check of another.
    QTemporaryDir tempDir;
};

void HardcopyTest::resultWithoutPrinterOrPicture_data() {
    QTest::addColumn<QString>("printer");
    QTest::addColumn<bool>("realCapture");
    QTest::addColumn<bool>("pictureTaken");
    QTest::addColumn<QString>("result");
    // Whether the capture service must have been reached. Without a printer name the hardcopy ends
    // before taking a picture, so that row expects false.
    QTest::addColumn<bool>("captured");

    QTest::newRow("no printer") << "" << false << true << kNoPrinterFound << false;
    QTest::newRow("no picture") << "Office" << false << false << kCaptureFailed << true;
    // The real capture gets the null window passed below and must report failure; pictureTaken is
    // not read in this row.
    QTest::newRow("no active window") << "Office" << true << false << kCaptureFailed << true;
    // A name the printing system does not know cannot be opened.
    QTest::newRow("unknown printer") << "No such printer" << false << true << kPrintFailed << true;
}

void HardcopyTest::resultWithoutPrinterOrPicture() {
    QFETCH(QString, printer);
    QFETCH(bool, realCapture);
    QFETCH(bool, pictureTaken);
    QFETCH(QString, result);
    QFETCH(bool, captured);

    bool called = false;
    HardcopyServices services;
    services.printerName = [&] { return printer; };
    // Notes the call before choosing a result, so a failed capture still counts as reached. A null
    // QImage stands for failure.
    services.capture = [&](QWidget* w) {
        called = true;
        if (realCapture) return captureActiveWindow(w);
        return pictureTaken ? bandedPicture(40, 30) : QImage();
    };
    QCOMPARE(printWindowHardcopy(nullptr, services), result);
    QCOMPARE(called, captured);
}

void HardcopyTest::captureLeavesThePictureOnTheClipboard() {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Capture"));
    window.resize(160, 90);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 255));
    window.setPalette(palette);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QImage picture = captureActiveWindow(&window);
    QVERIFY(!picture.isNull());
    // The picture may include a window frame, so the window's own size is only a lower bound.
    QVERIFY(picture.width() >= 160 && picture.height() >= 90);
    QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(0, 0, 255));
    // QImage's comparison treats different pixel formats as unequal, and the clipboard may hand
    // back another format, so both sides are brought to one first.
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             picture.convertToFormat(QImage::Format_RGB32));
}

void HardcopyTest::printedPage_data() {
    QTest::addColumn<QSize>("picture");
    // Probes sit in the middle of what they test. For the turned 400 x 300 picture the band is a
    // tenth of 8925, about 892 units, from 496 to 1388 of 9917; that is 0.05 to 0.14 of the width,
    // hence 0.095. The printed area ends at 9421, or 0.95, so 0.97 falls in the white margin.
    QTest::addColumn<QList<Probe>>("probes");

    // A4 at 1200 dpi: 9917 x 14033 device units, margins 496 and 702, printable 8925 x 12629.
    // Turned, 400 x 300 prints 8925 x 11900 with the band along the left edge.
    QTest::newRow("landscape turned")
        << QSize(400, 300)
        << QList<Probe>{{0.095, 0.47, 0}, {0.5, 0.47, 85}, {0.905, 0.47, 85}, {0.97, 0.5, 255}};
    // Not turned, 300 x 400 prints 8925 x 11900 with the band along the top.
    QTest::newRow("portrait kept")
        << QSize(300, 400)
        << QList<Probe>{{0.5, 0.092, 0}, {0.095, 0.47, 85}, {0.5, 0.5, 85}, {0.97, 0.5, 255}};
    // A square is never turned; 8925 x 8925 leaves the lower page white.
    QTest::newRow("square kept") << QSize(300, 300)
                                 << QList<Probe>{{0.5, 0.082, 0}, {0.5, 0.4, 85}, {0.5, 0.8, 255}};
    // Turned, 600 x 200 is limited by the height: 4210 x 12629 at the top left, not centred.
    QTest::newRow("wide turned to the left")
        << QSize(600, 200) << QList<Probe>{{0.071, 0.5, 0}, {0.26, 0.5, 85}, {0.7, 0.5, 255}};
}

void HardcopyTest::printedPage() {
    QFETCH(QSize, picture);
    QFETCH(QList<Probe>, probes);
    if (!test::pdfToolsAvailable()) QSKIP("pdfinfo and pdftoppm (poppler-utils) are missing");

    const QString path = tempDir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".pdf");
    QVERIFY(saveHardcopyPdf(bandedPicture(picture.width(), picture.height()), path));
    const auto info = test::pdfInfo(path);
    QCOMPARE(info.value("Pages"), QStringLiteral("1"));
    QCOMPARE(info.value("Title"), QStringLiteral("Hardcopy"));
    QVERIFY2(info.value("Page size").contains("A4"), qPrintable(info.value("Page size")));

    // At 50 dpi an A4 page is about 413 x 585 pixels. The narrowest band, 421 of 9917 units, is
    // still about 17 pixels wide, so the 3 x 3 square of greyAround() fits inside it.
    const QImage page = test::renderFirstPage(path, 50);
    QVERIFY(!page.isNull());
    QVERIFY(test::isGrey(page));
    for (const Probe& p : probes) {
        const int level = test::greyAround(page, p.x, p.y);
        // The expected levels 0, 85 and 255 lie much further apart than 8, so the tolerance cannot
        // take one for another.
        QVERIFY2(qAbs(level - p.level) <= 8,
                 qPrintable(QStringLiteral("grey %1 at (%2, %3), expected %4")
                                .arg(level)
                                .arg(p.x)
                                .arg(p.y)
                                .arg(p.level)));
    }
}

void HardcopyTest::printButton_data() {
    QTest::addColumn<QString>("printer");
    QTest::addColumn<bool>("pictureTaken");
    QTest::addColumn<bool>("acceptPdf");
    QTest::addColumn<Chosen>("chosen");
    // A part of the expected message; empty means that no message may appear.
    QTest::addColumn<QString>("informed");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("saved");

    // A failed capture ends the run with a message, although this row's stubs would accept a PDF
    // and give a writable path.
    QTest::newRow("printer, no picture")
        << "Office" << false << true << Chosen::Writable << "capture failed" << false << false;
    // A printer that is named but fails leads to a message, not to the PDF offer, which is kept
    // for a missing printer.
    QTest::newRow("unknown printer") << "No such printer" << true << true << Chosen::Writable
                                     << "print failed" << false << false;
    // Here the picture is taken even without a printer, unlike in printWindowHardcopy(), because
    // the PDF needs it; with no picture there is nothing to offer.
    QTest::newRow("no printer, no picture")
        << "" << false << true << Chosen::Writable << "capture failed" << false << false;
    // Declining, like cancelling in the next row, is the user's choice and brings no message.
    QTest::newRow("no printer, declined")
        << "" << true << false << Chosen::Writable << "" << true << false;
    QTest::newRow("no printer, dialog cancelled")
        << "" << true << true << Chosen::Cancel << "" << true << false;
    QTest::newRow("no printer, saved")
        << "" << true << true << Chosen::Writable << "" << true << true;
    QTest::newRow("no printer, unwritable")
        << "" << true << true << Chosen::Unwritable << "could not be written" << true << false;
}

void HardcopyTest::printButton() {
    QFETCH(QString, printer);
    QFETCH(bool, pictureTaken);
    QFETCH(bool, acceptPdf);
    QFETCH(Chosen, chosen);
    QFETCH(QString, informed);
    QFETCH(bool, offered);
    QFETCH(bool, saved);

    // Differs from the target, so a file found at the target proves that the dialog's answer was
    // used and not the suggestion.
    const QString suggestion = tempDir.filePath("P1-graphics.pdf");
    const QString target = tempDir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".pdf");
    ButtonRecord record;
    PrintButtonServices s;
    s.hardcopy.printerName = [&] { return printer; };
    s.hardcopy.capture = [&](QWidget*) {
        ++record.captures;
        return pictureTaken ? bandedPicture(80, 60) : QImage();
    };
    s.inform = [&](QWidget*, const QString& text) { record.informed << text; };
    s.offerPdf = [&](QWidget*, const QString& text) {
        record.offered << text;
        return acceptPdf;
    };
    s.choosePdfPath = [&](QWidget*, const QString& suggested) {
        record.suggested << suggested;
        if (chosen == Chosen::Cancel) return QString();
        return chosen == Chosen::Writable ? target : tempDir.filePath("missing/dir/x.pdf");
    };

    runPrintButton(nullptr, suggestion, s);

    // One message at most: an error must not be reported twice.
    QCOMPARE(record.informed.size(), informed.isEmpty() ? 0 : 1);
    if (!informed.isEmpty())
        QVERIFY2(record.informed[0].contains(informed), qPrintable(record.informed[0]));
    QCOMPARE(record.offered.size(), offered ? 1 : 0);
    if (offered) QVERIFY(record.offered[0].contains(kNoPrinterFound));
    // The file dialog opens only after an accepted offer, and it receives the caller's suggestion
    // unchanged.
    QCOMPARE(record.suggested, acceptPdf && offered ? QStringList{suggestion} : QStringList{});
    // One capture in every row: saving as PDF must reuse the picture already taken, not take a
    // second one.
    QCOMPARE(record.captures, 1);
    QCOMPARE(QFile::exists(target), saved);
}

}  // namespace oskaplot

QTEST_MAIN(oskaplot::HardcopyTest)
#include "hardcopy_test.moc"
