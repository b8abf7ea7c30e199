// The report's choices dialog on its own: what it reads and what it refuses, in the user's
// locale, and that it starts with the choices it is given.
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "windows/main/report_choices_dialog.h"

namespace oskaplot::testing {

// The dialog takes no locale as an argument, so a test that depends on one sets the default locale
// before it builds the dialog.
class ReportChoicesDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test and each row, also after a failed one. The default locale belongs to
    // the whole process, and a German one left behind would change how the next dialog reads and
    // shows numbers.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void followUpTexts_data();
    void followUpTexts();
    void startsWithTheChoicesItIsGiven();
    void windowInTheLocaleOrRefused_data();
    void windowInTheLocaleOrRefused();
    void cancelChangesNothing();
};

// Finds a control by its object name at any depth. A missing one ends the program through qFatal,
// so callers can use the result without a check for null.
template <class Control>
Control* child(const QDialog& dialog, const char* name) {
    auto* found = dialog.findChild<Control*>(QLatin1String(name));
    if (!found) qFatal("no control %s", name);
    return found;
}

void ReportChoicesDialogTest::followUpTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QList<int>>("months");  // empty: refused
    QTest::newRow("as shown") << "6, 12, 24, 60"
                              << "en_GB" << QList<int>{6, 12, 24, 60};
    QTest::newRow("no spaces") << "3,9"
                               << "en_GB" << QList<int>{3, 9};
    // Blanks around the list are ignored, and a single month is a complete list.
    QTest::newRow("one, padded") << " 12 "
                                 << "de_DE" << QList<int>{12};
    // The months must strictly increase: 12 before 6 is refused here, and the repeated 6 in the
    // next row is refused too.
    QTest::newRow("not increasing") << "12, 6"
                                    << "en_GB" << QList<int>{};
    QTest::newRow("twice") << "6, 6"
                           << "en_GB" << QList<int>{};
    QTest::newRow("zero") << "0, 12"
                          << "en_GB" << QList<int>{};
    QTest::newRow("negative") << "-6"
                              << "en_GB" << QList<int>{};
    QTest::newRow("signed") << "+6"
                            << "en_GB" << QList<int>{};
    QTest::newRow("semicolons") << "6;12"
                                << "en_GB" << QList<int>{};
    QTest::newRow("a fraction") << "6.5"
                                << "en_GB" << QList<int>{};
    // In German the comma is the decimal sign, but here it parts the items. Either way the text is
    // refused: 6.5 is no whole month, and 6 followed by 5 does not increase.
    QTest::newRow("a fraction, comma locale") << "6,5"
                                              << "de_DE" << QList<int>{};
    // German writes one thousand like this. It is refused although 1000 would be a whole number,
    // so months are read without group separators.
    QTest::newRow("a group separator") << "1.000"
                                       << "de_DE" << QList<int>{};
    QTest::newRow("an empty item") << "6,,12"
                                   << "en_GB" << QList<int>{};
    QTest::newRow("empty") << ""
                           << "en_GB" << QList<int>{};
}

// Read alone and through the dialog: a refused list keeps the dialog open with its message and
// the focus in the follow-ups.
void ReportChoicesDialogTest::followUpTexts() {
    QFETCH(QString, text);
    QFETCH(QString, locale);
    QFETCH(QList<int>, months);
    // Set before the reading and before the dialog is built; QLocale() in the next line is a copy
    // of this default.
    QLocale::setDefault(QLocale(locale));
    const auto read = followUpsOfText(text, QLocale());
    // An empty list in the table means a refusal, so the reader must return no value for it and
    // not an empty list.
    QCOMPARE(read.has_value(), !months.isEmpty());
    if (read) QCOMPARE(QList<int>(read->begin(), read->end()), months);

    ReportChoicesDialog dialog(ReportOptions{}, QStringLiteral("/study"));
    dialog.show();
    child<QLineEdit>(dialog, "followUpsEdit")->setText(text);
    // Calls accept() directly, as the OK button would. The texts are checked in there, so a
    // refused one leaves the dialog open instead of closing it.
    dialog.accept();
    const QLabel* problem = child<QLabel>(dialog, "reportChoicesProblem");
    if (months.isEmpty()) {
        QVERIFY(dialog.isVisible());
        QVERIFY(!problem->isHidden());
        QVERIFY2(problem->text().startsWith(QLatin1String("The follow-ups must be whole months")),
                 qPrintable(problem->text()));
        // Asks the dialog for its own focus widget, which is known even when the window system has
        // not made the dialog the active window.
        QCOMPARE(dialog.focusWidget(), child<QLineEdit>(dialog, "followUpsEdit"));
        return;
    }
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const std::vector<int> chosen = dialog.options().followUpMonths;
    QCOMPARE(QList<int>(chosen.begin(), chosen.end()), months);
}

void ReportChoicesDialogTest::startsWithTheChoicesItIsGiven() {
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    ReportOptions start;
    start.groupBy = GroupBy::None;
    // 1200 must appear as "1200" and not as "1.200" in German, since a list with a group separator
    // would be refused when the unchanged dialog is accepted.
    start.followUpMonths = {3, 1200};
    start.windowPercent = 12.5;
    start.followUpRule = FollowUpRule::InterpolatedInWindow;
    // No control for this value is looked at here; it stands for the options that must pass
    // through the dialog untouched.
    start.thresholds.wearRate = 0.3f;
    ReportChoicesDialog dialog(start, QStringLiteral("/study"));
    QCOMPARE(child<QLineEdit>(dialog, "followUpsEdit")->text(), QStringLiteral("3, 1200"));
    QCOMPARE(child<QLineEdit>(dialog, "windowEdit")->text(), QStringLiteral("12,5"));
    QVERIFY(child<QRadioButton>(dialog, "oneGroupButton")->isChecked());
    QVERIFY(!child<QRadioButton>(dialog, "groupBySubdirectoryButton")->isChecked());
    QVERIFY(child<QCheckBox>(dialog, "interpolateBox")->isChecked());
    QVERIFY(child<QLabel>(dialog, "reportFilesText")->text().contains(QLatin1String("/study")));
    // Taken unchanged, every other option stays as it was.
    dialog.show();
    dialog.accept();
    const ReportOptions chosen = dialog.options();
    QVERIFY(chosen.groupBy == GroupBy::None);
    // The outer parentheses keep the comma within the braces from being taken as one between the
    // macro's arguments.
    QCOMPARE(chosen.followUpMonths, (std::vector<int>{3, 1200}));
    QCOMPARE(chosen.windowPercent, 12.5);
    QVERIFY(chosen.followUpRule == FollowUpRule::InterpolatedInWindow);
    QCOMPARE(chosen.thresholds.wearRate, 0.3f);
}

void ReportChoicesDialogTest::windowInTheLocaleOrRefused_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("percent");  // 0: refused
    QTest::newRow("comma locale") << "de_DE"
                                  << "12,5" << 12.5;
    QTest::newRow("point locale") << "en_GB"
                                  << "12.5" << 12.5;
    // The upper bound is included: 100 is accepted, while 100,5 further down is refused.
    QTest::newRow("all") << "en_GB"
                         << "100" << 100.0;
    // The lower bound is excluded, so 0 itself is never a valid result and can mark the refused
    // rows in the percent column.
    QTest::newRow("zero") << "en_GB"
                          << "0" << 0.0;
    QTest::newRow("above all") << "de_DE"
                               << "100,5" << 0.0;
    QTest::newRow("negative") << "en_GB"
                              << "-5" << 0.0;
    QTest::newRow("a word") << "en_GB"
                            << "wide" << 0.0;
    QTest::newRow("empty") << "en_GB"
                           << "" << 0.0;
}

void ReportChoicesDialogTest::windowInTheLocaleOrRefused() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, percent);
    QLocale::setDefault(QLocale(locale));
    ReportChoicesDialog dialog(ReportOptions{}, QStringLiteral("/study"));
    dialog.show();
    child<QLineEdit>(dialog, "windowEdit")->setText(text);
    dialog.accept();
    // An exact comparison is sound here, as the value comes straight from the literal 0.0 in the
    // table and is not calculated.
    if (percent == 0) {
        QVERIFY(dialog.isVisible());
        QVERIFY2(child<QLabel>(dialog, "reportChoicesProblem")
                     ->text()
                     .startsWith(QLatin1String("The window must be a percentage above 0")),
                 qPrintable(child<QLabel>(dialog, "reportChoicesProblem")->text()));
        // The focus goes to the field at fault, here the window and in followUpTexts() the list of
        // months.
        QCOMPARE(dialog.focusWidget(), child<QLineEdit>(dialog, "windowEdit"));
        return;
    }
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.options().windowPercent, percent);
}

void ReportChoicesDialogTest::cancelChangesNothing() {
    ReportChoicesDialog dialog(ReportOptions{}, QStringLiteral("/study"));
    dialog.show();
    // Both changes are valid and would be taken by accept(), so only the cancelling can keep them
    // out of the options.
    child<QLineEdit>(dialog, "followUpsEdit")->setText(QStringLiteral("3"));
    child<QRadioButton>(dialog, "oneGroupButton")->click();
    auto* buttons = child<QDialogButtonBox>(dialog, "reportChoicesButtons");
    // Clicks the real button rather than calling reject(), which also tests that the button box is
    // connected to the dialog.
    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    // After a cancel, options() must return the choices given at the start, although the controls
    // still hold the edited ones.
    QCOMPARE(dialog.options().followUpMonths, defaultFollowUpMonths());
    QVERIFY(dialog.options().groupBy == GroupBy::Directory);
}

}  // namespace oskaplot::testing

QTEST_MAIN(oskaplot::testing::ReportChoicesDialogTest)
#include "report_choices_dialog_test.moc"
