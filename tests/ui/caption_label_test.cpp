// Captions show texts as they stand: a patient's name from a data file may hold anything,
// and markup in it must appear as typed, not be interpreted.
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include "ui/widget_colours.h"

namespace oskaplot {

class CaptionLabelTest : public QObject {
    Q_OBJECT
private slots:
    void showsMarkupAsTyped_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("bold tags") << QStringLiteral("<b>Doe</b> John");
        QTest::newRow("image tag") << QStringLiteral("<img src=\"x.png\">Doe");
        QTest::newRow("entity") << QStringLiteral("Doe &amp; Roe");
        QTest::newRow("plain") << QStringLiteral("Doe John 01.02.1950");
    }

    void showsMarkupAsTyped() {
        QFETCH(QString, text);
        QWidget form;
        QLabel* label = newCaptionLabel(text, &form);
        QCOMPARE(label->text(), text);
        // Interpreted markup would lay out narrower than the typed characters.
        const int typed = QFontMetrics(label->font()).horizontalAdvance(text);
        QVERIFY2(label->sizeHint().width() >= typed,
                 qPrintable(QStringLiteral("%1 < %2").arg(label->sizeHint().width()).arg(typed)));
    }
};

}  // namespace oskaplot

QTEST_MAIN(oskaplot::CaptionLabelTest)
#include "caption_label_test.moc"
