// The subset tags of a PDF's fonts: every font's BaseFont named as its font descriptor is, the
// PDF still whole (its cross-reference table pointing at every object), and what is no PDF as
// Qt writes one left as it was.
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "ui/pdf_font_names.h"

namespace oskaplot {

namespace {

// A page with a line and, when asked, a text in a regular and a bold font.
QByteArray writtenPdf(bool withText) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawLine(0, 0, 100, 100);
    if (withText) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(40);
        painter.setFont(font);
        painter.drawText(100, 200, QStringLiteral("cup Y [mm]"));
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(100, 400, QStringLiteral("Figure 1."));
    }
    painter.end();
    return bytes;
}

// Object numbers whose cross-reference entry does not point at "<number> <generation> obj",
// and whether startxref points at the table.
QStringList misplacedObjects(const QByteArray& pdf) {
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    const qsizetype table = pdf.mid(startxref + 9).trimmed().split('\n').front().toLongLong();
    if (pdf.mid(table, 4) != "xref") return {QStringLiteral("startxref")};
    QStringList misplaced;
    const QList<QByteArray> lines =
        pdf.mid(table, pdf.indexOf("trailer", table) - table).split('\n');
    long number = 0;
    for (const QByteArray& line : lines.mid(1)) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 2) {
            number = fields[0].toLong();
            continue;
        }
        if (fields.size() != 3) continue;
        if (fields[2] == "n" && !pdf.mid(fields[0].toLongLong())
                                     .startsWith(QByteArray::number(number) + ' ' +
                                                 QByteArray::number(fields[1].toInt()) + " obj"))
            misplaced << QString::number(number);
        ++number;
    }
    return misplaced;
}

QStringList matches(const QByteArray& pdf, const QString& pattern) {
    QStringList found;
    for (auto it = QRegularExpression(pattern).globalMatch(QString::fromLatin1(pdf)); it.hasNext();)
        found << it.next().captured(1);
    found.sort();
    return found;
}

// A PDF of the objects with a right cross-reference table.
QByteArray pdfOf(const QList<QByteArray>& objects) {
    QByteArray pdf = "%PDF-1.4\n";
    QByteArray table =
        "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype o = 0; o < objects.size(); ++o) {
        table += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(o + 1) + " 0 obj\n" + objects[o] + "\nendobj\n";
    }
    const qsizetype at = pdf.size();
    return pdf + table + "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " >>\nstartxref\n" + QByteArray::number(at) + "\n%%EOF\n";
}

QString toolOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class PdfFontNamesTest : public QObject {
    Q_OBJECT
private slots:
    void everyFontIsNamedAsTheSubsetItIs();
    void whatNeedsNoTagOrIsNoSuchPdfStaysAsItWas_data();
    void whatNeedsNoTagOrIsNoSuchPdfStaysAsItWas();
};

void PdfFontNamesTest::everyFontIsNamedAsTheSubsetItIs() {
    const QByteArray pdf = withSubsetFontNames(writtenPdf(true));
    const QStringList described = matches(pdf, QStringLiteral("/FontName /([A-Z]{6}\\+\\S+)"));
    QCOMPARE(described.size(), 2);  // the regular and the bold font
    QStringList based = matches(pdf, QStringLiteral("/BaseFont /(\\S+)"));
    based.removeDuplicates();  // the font and its descendant
    QCOMPARE(based, described);
    QCOMPARE(misplacedObjects(pdf), QStringList());
    // Objects after a renamed font, a stream among them, keep their places in the table.
    const QByteArray handMade =
        withSubsetFontNames(pdfOf({"<< /FontName /ABCDEF+Sans >>", "<< /BaseFont /Sans >>",
                                   "<< /Length 3 >>\nstream\nabc\nendstream", "<< /Last 1 >>"}));
    QVERIFY(handMade.contains("<< /BaseFont /ABCDEF+Sans >>"));
    QCOMPARE(misplacedObjects(handMade), QStringList());

    if (QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty())
        QSKIP("poppler-utils is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tagged.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    QVERIFY(toolOutput(QStringLiteral("pdftotext"), {path, QStringLiteral("-")})
                .contains(QLatin1String("cup Y [mm]")));
    const QStringList rows =
        toolOutput(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 2 + 2);
    for (const QString& row : rows.mid(2)) {
        const QStringList fields = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY2(fields[fields.size() - 5] == QLatin1String("yes") &&
                     fields[fields.size() - 4] == QLatin1String("yes"),
                 qPrintable(row));  // embedded, as a subset
    }
}

void PdfFontNamesTest::whatNeedsNoTagOrIsNoSuchPdfStaysAsItWas_data() {
    QTest::addColumn<QByteArray>("pdf");
    QTest::newRow("no text") << writtenPdf(false);
    QTest::newRow("no font descriptor") << pdfOf({"<< /Type /Font /BaseFont /Sans >>"});
    QTest::newRow("no cross-reference table") << QByteArray(
        "%PDF-1.4\n1 0 obj\n<< /FontName /ABCDEF+Sans >>\nendobj\n"
        "2 0 obj\n<< /BaseFont /Sans >>\nendobj\n%%EOF\n");
    QTest::newRow("a name inside a stream") << pdfOf({"<< /FontName /ABCDEF+Sans >>",
                                                      "<< /Length 16 >>\nstream\n/BaseFont "
                                                      "/Sans\nendstream"});
}

void PdfFontNamesTest::whatNeedsNoTagOrIsNoSuchPdfStaysAsItWas() {
    QFETCH(QByteArray, pdf);
    QCOMPARE(withSubsetFontNames(pdf), pdf);
}

}  // namespace oskaplot

QTEST_MAIN(oskaplot::PdfFontNamesTest)
#include "pdf_font_names_test.moc"
