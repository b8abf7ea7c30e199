#include "tests/report/report_probe.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace oskaplot::testing {

QString pdfToolOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString& path) {
    return pdfToolOutput(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
}

namespace {

QStringList rowsBelowHeader(const QString& output) {
    QStringList rows = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return rows.size() >= 2 ? rows.mid(2) : QStringList();
}

}  // namespace

QStringList pdfImageRows(const QString& path) {
    return rowsBelowHeader(
        pdfToolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}));
}

QStringList pdfFontRows(const QString& path) {
    return rowsBelowHeader(pdfToolOutput(QStringLiteral("pdffonts"), {path}));
}

QList<PdfWord> pdfWords(const QString& path) {
    const QString html = pdfToolOutput(QStringLiteral("pdftotext"),
                                       {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    QList<PdfWord> words;
    int page = 0;
    QXmlStreamReader xml(html);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("page")) ++page;
        if (xml.name() != QLatin1String("word")) continue;
        const QXmlStreamAttributes a = xml.attributes();
        PdfWord word{page,
                     {},
                     a.value(QLatin1String("xMin")).toDouble(),
                     a.value(QLatin1String("yMin")).toDouble(),
                     a.value(QLatin1String("xMax")).toDouble(),
                     a.value(QLatin1String("yMax")).toDouble()};
        word.text = xml.readElementText();
        words.append(word);
    }
    return words;
}

SvgContent readSvg(const QByteArray& bytes) {
    SvgContent content;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QString name = xml.name().toString();
        if (content.rootElement.isEmpty()) content.rootElement = name;
        ++content.elements[name];
        if (name == QLatin1String("text"))
            content.texts
                << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    }
    content.wellFormed = !xml.hasError();
    return content;
}

}  // namespace oskaplot::testing
