// Looks into written reports: the PDF through the poppler tools, an SVG through its XML.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace oskaplot::testing {

// The output of a poppler tool run on `path` ("pdftotext" with "-" as the output, "pdfimages
// -list", "pdffonts"); empty when it cannot be run.
QString pdfToolOutput(const QString& tool, const QStringList& arguments);
QString pdfText(const QString& path);
// The rows of "pdfimages -list" and "pdffonts" below their two header lines.
QStringList pdfImageRows(const QString& path);
QStringList pdfFontRows(const QString& path);

// The number tokens of the PDF's content streams (inflated where compressed) that are no PDF
// number: an infinite or NaN coordinate reaches the stream as such garbage ("nan", "-", digits
// run into letters). Binary streams (fonts) are passed over.
struct PdfNumbers {
    int wellFormed = 0;     // how many number tokens were read
    QStringList malformed;  // the tokens that are not numbers
};
PdfNumbers pdfNumbers(const QByteArray& pdf);

// A word of a PDF page as "pdftotext -bbox" places it, in points from the page's top left.
struct PdfWord {
    int page = 0;  // from 1
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
QList<PdfWord> pdfWords(const QString& path);

struct SvgContent {
    bool wellFormed = false;
    QString rootElement;
    QMap<QString, int> elements;  // how many of each element name
    QStringList texts;            // the contents of every <text>, whitespace simplified
};
SvgContent readSvg(const QByteArray& bytes);

}  // namespace oskaplot::testing
