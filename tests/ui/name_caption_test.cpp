// Names of any length in captions and printed headers: the name gives way, the side stays.
#include <QFontMetrics>
#include <QLabel>
#include <QtTest>

#include "core/views/comparability/comparability_content.h"
#include "core/views/table/table_content.h"
#include "ui/canvas_painting.h"
#include "ui/name_caption.h"
#include "ui/ui_font.h"

namespace oskaplot {

namespace {

// Checks that a patient line too wide for its place is shortened inside the name, with an
// ellipsis, while the text before and after the name survives. The same two names, one short and
// one of 200 characters, go through two paths: a label filled by setNameCaption, and the first
// header line of the table or comparability view passed through printLineFitted. Both are held to
// kWidth pixels as measured in the classic window font. A name that fits must come through without
// an ellipsis.
const QString kLongName =
    QString(QStringLiteral("Mustermann-L\u00fcdenscheid-")).repeated(10).left(183) +
    QStringLiteral(" Erika 03.07.1938");  // 200 characters
constexpr int kWidth = 600;

Evaluation patient(const QString& name) {
    Evaluation data;
    // The u umlaut of the long name exists in Latin-1, so the conversion loses nothing and each
    // character takes one byte.
    data.file.patientLabel = name.toLatin1().toStdString();  // the file's single-byte text
    data.file.sideOfProsthesis = "right";
    data.file.radiographCount = 2;
    return data;
}

int advance(const QFontMetrics& metrics, const PrintLine& line) {
    // Measures the text of the whole line in one piece; fromStdString reads it as UTF-8.
    return metrics.horizontalAdvance(QString::fromStdString(plainText(line)));
}

}  // namespace

class NameCaptionTest : public QObject {
    Q_OBJECT
private slots:
    void labelKeepsToItsWidth_data();
    void labelKeepsToItsWidth();
    void printedPatientLineFitsTheSurface_data();
    void printedPatientLineFitsTheSurface();
};

void NameCaptionTest::labelKeepsToItsWidth_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shortened");
    QTest::addRow("short") << QStringLiteral("Meier Hans 1942") << false;
    // Ten repeats of 23 characters make 230, cut to 183; the 17 characters of the ending bring the
    // name to 200.
    QTest::addRow("200 characters") << kLongName << true;
}

void NameCaptionTest::labelKeepsToItsWidth() {
    QFETCH(QString, name);
    QFETCH(bool, shortened);
    QWidget window;  // a label of its own would be a window, which sizes itself to the screen
    QLabel label(&window);
    label.setFont(classicUiFont());
    // A tooltip left from an earlier caption must be replaced by the full text when the name is
    // shortened and removed when it is not.
    label.setToolTip(QStringLiteral("from before"));
    const QString lead = QStringLiteral("PATIENT: ");
    const QString tail = QStringLiteral(" / SIDE OF PROSTHESES: right");
    setNameCaption(&label, lead, name, tail, kWidth);
    QVERIFY(label.width() <= kWidth);
    QVERIFY(label.text().startsWith(lead));
    QVERIFY(label.text().endsWith(tail));
    QCOMPARE(label.text().contains(QChar(0x2026)), shortened);
    QCOMPARE(label.toolTip(), shortened ? lead + name + tail : QString());
    // The label must have room for its own text; a width within the limit would otherwise still
    // allow the end, and with it the side, to be cut off.
    QVERIFY2(label.sizeHint().width() <= label.width(),
             qPrintable(QStringLiteral("%1 %2").arg(label.sizeHint().width()).arg(label.width())));
}

// The table's and the comparability plot's first header line, as a window prints them.
void NameCaptionTest::printedPatientLineFitsTheSurface_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("comparability");
    // Two names for each of the two views give four rows, and the view in the row name tells which
    // header failed.
    for (bool comparability : {false, true}) {
        const char* view = comparability ? "comparability" : "table";
        QTest::addRow("%s, short", view) << QStringLiteral("Meier Hans 1942") << comparability;
        QTest::addRow("%s, 200 characters", view) << kLongName << comparability;
    }
}

void NameCaptionTest::printedPatientLineFitsTheSurface() {
    QFETCH(QString, name);
    QFETCH(bool, comparability);
    const Evaluation data = patient(name);
    const PrintLine line = comparability ? comparabilityHeader(data, '.', "today").front()
                                         : tableHeaderLines(data, '.', "today").front();
    const QFontMetrics metrics(classicUiFont());
    const PrintLine fitted = printLineFitted(line, metrics, kWidth);
    const QString shown = QString::fromStdString(plainText(fitted));
    QVERIFY2(shown.endsWith(QStringLiteral(" / SIDE OF REPLACEMENT: right")), qPrintable(shown));
    QVERIFY(advance(metrics, fitted) <= kWidth);
    // Whether an ellipsis is due is worked out from the unfitted line's measured width, not from
    // the row, so the expectation follows the font's real metrics.
    const bool tooWide = advance(metrics, line) > kWidth;
    QCOMPARE(shown.contains(QChar(0x2026)), tooWide);
    if (!tooWide) QCOMPARE(fitted, line);  // a line that fits is printed as it stands
}

}  // namespace oskaplot

QTEST_MAIN(oskaplot::NameCaptionTest)
#include "name_caption_test.moc"
