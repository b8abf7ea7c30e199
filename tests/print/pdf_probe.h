// Looks into a PDF file with the poppler tools, for tests of printed pages.
#pragma once

#include <QImage>
#include <QMap>
#include <QString>

namespace oskaplot::test {

// True when pdfinfo and pdftoppm can be run.
bool pdfToolsAvailable();

// The fields pdfinfo prints ("Pages", "Title", "Page size" ...), values trimmed.
QMap<QString, QString> pdfInfo(const QString& path);

// The first page rendered at the given resolution; null when it could not be rendered.
QImage renderFirstPage(const QString& path, int dpi);

// True when every pixel has equal red, green and blue.
bool isGrey(const QImage& image);

// The mean grey level of a small square around a point given as fractions of the image size.
int greyAround(const QImage& image, double xFraction, double yFraction);

}  // namespace oskaplot::test
