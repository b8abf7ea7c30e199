// The regional decimal separator and the date text handed to the views.
#include <QTest>

#include "windows/main/view_context_values.h"

using namespace oskaplot;

class ViewContextValuesTest : public QObject {
    Q_OBJECT
private slots:
    void decimalSeparator_data() {
        QTest::addColumn<QString>("locale");
        // The views get a single char, so a separator that does not fit into one falls back to the
        // point.
        QTest::addColumn<char>("expected");
        QTest::addRow("English") << "en_US" << '.';
        QTest::addRow("German") << "de_DE" << ',';
        QTest::addRow("C") << "C" << '.';
        // The Arabic decimal separator is no Latin-1 character.
        QTest::addRow("Arabic, Egypt") << "ar_EG" << '.';
    }
    void decimalSeparator() {
        QFETCH(QString, locale);
        QFETCH(char, expected);
        // Names the locale explicitly, which keeps the result independent of the machine's
        // regional settings.
        QCOMPARE(decimalSeparatorOf(QLocale(locale)), expected);
    }
    void dateText_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        // The month comes first and both parts are padded to two digits: 7 March 2024 becomes
        // 03-07-2024.
        QTest::addRow("leading zeros") << QDate(2024, 3, 7) << "03-07-2024";
        QTest::addRow("two-digit month and day") << QDate(1999, 12, 31) << "12-31-1999";
    }
    void dateText() {
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        // The namespace is needed: inside the class, plain dateText would find this test slot and
        // not the function under test.
        QCOMPARE(QString::fromStdString(oskaplot::dateText(date)), expected);
    }
};

QTEST_MAIN(ViewContextValuesTest)
#include "view_context_values_test.moc"
