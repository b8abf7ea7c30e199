/*
 * Runs the poppler tools as child processes and turns their output into values a test can compare.
 * Exit codes are not read: a tool that cannot start shows up as an empty map or a null image. The
 * two grey helpers work on any image, usually the page rendered here.
 */
#include "tests/print/pdf_probe.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace oskaplot::test {

bool pdfToolsAvailable() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

QMap<QString, QString> pdfInfo(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    QMap<QString, QString> fields;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // Splits at the first colon, so a value such as a time keeps its own colons; lines without
        // a key are dropped.
        if (colon > 0) fields.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    return fields;
}

QImage renderFirstPage(const QString& path, int dpi) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess p;
    // With -singlefile the output is named exactly prefix.png, without a page number.
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                         QStringLiteral("-r"), QString::number(dpi), path, prefix});
    p.waitForFinished(60000);
    // The image is loaded before the temporary directory is deleted on return.
    return QImage(prefix + QStringLiteral(".png"));
}

bool isGrey(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = rgb.pixel(x, y);
            if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c)) return false;
        }
    return true;
}

int greyAround(const QImage& image, double xFraction, double yFraction) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const int cx = static_cast<int>(xFraction * grey.width());
    const int cy = static_cast<int>(yFraction * grey.height());
    int sum = 0;
    int n = 0;
    for (int y = cy - 1; y <= cy + 1; ++y)
        for (int x = cx - 1; x <= cx + 1; ++x)
            if (grey.valid(x, y)) {
                sum += qGray(grey.pixel(x, y));
                ++n;
            }
    // At an edge the mean covers just the pixels inside the image; -1 means there were none.
    return n ? sum / n : -1;
}

}  // namespace oskaplot::test
