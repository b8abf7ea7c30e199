// A real hardcopy through the default printer: run scripts/start-cups.sh first so that a CUPS
// PDF printer is the default; the printed page is read back from $HOME/PDF. Skipped, visibly,
// where no default printer exists.
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <QtTest>

#include "print/hardcopy.h"
#include "tests/print/pdf_probe.h"

namespace oskaplot {

namespace {

bool printQueueEmpty() {
    QProcess p;
    p.start(QStringLiteral("lpstat"), {QStringLiteral("-o")});
    p.waitForFinished(10000);
    return p.exitCode() == 0 && p.readAllStandardOutput().trimmed().isEmpty();
}

// The newest PDF file in the directory written since the given time.
QString newestPdfSince(const QDir& dir, const QDateTime& since) {
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    if (files.isEmpty() || files.first().lastModified() < since) return {};
    return files.first().filePath();
}

// A landscape window: red with a black band along its top, as in the other page tests.
void buildWindow(QWidget& window) {
    window.setWindowTitle(QStringLiteral("Hardcopy test"));
    window.resize(400, 300);
    window.setAutoFillBackground(true);
    QPalette red = window.palette();
    red.setColor(QPalette::Window, QColor(255, 0, 0));
    window.setPalette(red);
    auto* band = new QWidget(&window);
    band->setGeometry(0, 0, 400, 30);
    band->setAutoFillBackground(true);
    QPalette black = band->palette();
    black.setColor(QPalette::Window, Qt::black);
    band->setPalette(black);
}

}  // namespace

class CupsPrintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void printsOneGreyTurnedPage();
};

void CupsPrintTest::initTestCase() {
    if (defaultPrinterName().isEmpty())
        QSKIP("no default printer; scripts/start-cups.sh sets up a CUPS PDF printer");
    if (QStandardPaths::findExecutable(QStringLiteral("lpstat")).isEmpty() ||
        !test::pdfToolsAvailable())
        QSKIP("lpstat, pdfinfo or pdftoppm is missing");
    // Never put a test page on a real printer: only a PDF printer of the printing system.
    QProcess device;
    device.start(QStringLiteral("lpstat"), {QStringLiteral("-v"), defaultPrinterName()});
    device.waitForFinished();
    if (!QString::fromLocal8Bit(device.readAllStandardOutput())
             .contains(QLatin1String("cups-pdf:")))
        QSKIP("the default printer is not a CUPS PDF printer; scripts/start-cups.sh sets one up");
}

void CupsPrintTest::printsOneGreyTurnedPage() {
    const QDir outDir(QDir::home().filePath(QStringLiteral("PDF")));
    QWidget window;
    buildWindow(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // File times may be coarser than the clock.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    QCOMPARE(printWindowHardcopy(&window), QString());

    // The file appears empty first and is complete once the queue has drained.
    QString path;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 120000) {
        path = newestPdfSince(outDir, start);
        if (!path.isEmpty() && printQueueEmpty() && test::pdfInfo(path).contains("Pages")) break;
        QTest::qWait(250);
    }
    QVERIFY2(!path.isEmpty(), qPrintable("no new PDF in " + outDir.path()));

    const auto info = test::pdfInfo(path);
    QCOMPARE(info.value("Pages"), QStringLiteral("1"));
    QVERIFY2(info.value("Title").contains(QStringLiteral("Hardcopy")),
             qPrintable(info.value("Title")));

    const QImage page = test::renderFirstPage(path, 50);
    QVERIFY(!page.isNull());
    QVERIFY(page.height() > page.width());
    QVERIFY(test::isGrey(page));
    // Turned: the window's top band runs along the page's left edge.
    QVERIFY(test::greyAround(page, 0.095, 0.47) < 20);
    QVERIFY(qAbs(test::greyAround(page, 0.5, 0.47) - 85) <= 10);
    QVERIFY(qAbs(test::greyAround(page, 0.88, 0.47) - 85) <= 10);
    QVERIFY(test::greyAround(page, 0.975, 0.5) > 245);
}

}  // namespace oskaplot

QTEST_MAIN(oskaplot::CupsPrintTest)
#include "cups_print_test.moc"
