/*
 * Runs the poppler command-line tools on a written PDF and turns their output into text, rows or
 * placed words, and reads the bytes of a PDF or an SVG directly. What goes through pdfToolOutput
 * shares its failure result: an empty output becomes an empty text or list. pdfNumbers needs no
 * tool: it finds the streams in the bytes, inflates those that are not plain text and sorts their
 * tokens. The functions keep no state between calls beyond two constant patterns.
 */
#include "tests/report/report_probe.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>

namespace oskaplot::testing {

QString pdfToolOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    // False both when the tool cannot be started and when it runs longer than 60 seconds.
    if (!process.waitForFinished(60000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString& path) {
    return pdfToolOutput(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
}

namespace {

QStringList rowsBelowHeader(const QString& output) {
    QStringList rows = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // With fewer than two lines there is no full header, as after a failed run, and the list is
    // empty.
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

namespace {

QByteArray inflated(const QByteArray& stream) {
    // qUncompress takes zlib data behind the expected size, big-endian; it grows as needed.
    QByteArray framed(4, '\0');
    // For a stream of 100 bytes the guess is 1824, or 0x720, framed as 00 00 07 20.
    const quint32 guess = static_cast<quint32>(stream.size()) * 8 + 1024;
    for (int k = 0; k < 4; ++k) framed[k] = static_cast<char>((guess >> (24 - 8 * k)) & 0xFF);
    return qUncompress(framed + stream);
}

// An empty array passes as text, so pdfNumbers tests for emptiness separately.
bool isText(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b == '\n' || b == '\r' || b == '\t' || (b >= 0x20 && b < 0x7F);
    });
}

}  // namespace

PdfNumbers pdfNumbers(const QByteArray& pdf) {
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    static const QRegularExpression numberLike(QStringLiteral("^[-+.0-9]|^(nan|inf)"),
                                               QRegularExpression::CaseInsensitiveOption);
    PdfNumbers numbers;
    for (qsizetype at = pdf.indexOf("stream"); at >= 0; at = pdf.indexOf("stream", at + 1)) {
        // The search also hits the tail of "endstream", which opens no stream.
        if (at >= 3 && pdf.mid(at - 3, 3) == "end") continue;
        qsizetype begin = at + 6;
        while (begin < pdf.size() && (pdf[begin] == '\r' || pdf[begin] == '\n')) ++begin;
        const qsizetype end = pdf.indexOf("endstream", begin);
        if (end < 0) break;
        const QByteArray raw = pdf.mid(begin, end - begin);
        const QByteArray content = isText(raw) ? raw : inflated(raw);
        // qUncompress returns an empty array for data that is not zlib, so such streams drop out
        // here.
        if (content.isEmpty() || !isText(content)) continue;
        // Strings and names hold no numbers to check.
        for (const QByteArray& token : content.simplified().split(' ')) {
            QString t = QString::fromLatin1(token);
            // Array brackets may touch a number, so "[3" is read as "3".
            t.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
            if (t.startsWith(QLatin1Char('(')) || t.startsWith(QLatin1Char('/'))) continue;
            if (!numberLike.match(t).hasMatch()) continue;
            // "-3." and ".5" are well formed; a lone "-" or "1e5" is not.
            if (number.match(t).hasMatch())
                ++numbers.wellFormed;
            else
                numbers.malformed << t;
        }
    }
    return numbers;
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
        // Reading the text moves the reader to the closing tag, so the attributes are taken first.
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
        // This consumes the children of the text element, so a tspan inside it adds to the text
        // but not to the element counts.
        if (name == QLatin1String("text"))
            content.texts
                << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    }
    // The loop also ends on an error, so only now is it known whether the whole document parsed.
    content.wellFormed = !xml.hasError();
    return content;
}

}  // namespace oskaplot::testing
