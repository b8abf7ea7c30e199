/*
 * Asks for the study report's choices and hands them back as ReportOptions. The constructor fills
 * the fields from the start options and keeps a copy in options_; accept() reads the fields back,
 * and a text that cannot be read keeps the dialog open with a message from showProblem. Numbers
 * are written and parsed in the default QLocale both times. followUpsEditText and followUpsOfText
 * are the two directions of the follow-up list and have to agree on the comma and on group
 * separators.
 */
#include "windows/main/report_choices_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace oskaplot {

// Group separators are left out because the comma already separates the items: in an English
// locale 1200 would show as "1,200", which followUpsOfText would split into 1 and 200.
QString followUpsEditText(const std::vector<int>& months, const QLocale& shown) {
    QLocale locale = shown;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    QStringList items;
    for (const int m : months) items << locale.toString(m);
    return items.join(QStringLiteral(", "));
}

// One bad item fails the whole text: "6, 12, 24" gives {6, 12, 24}, while "12, 6", "6, 6" and
// "6,,12" give nullopt. So does an empty text, since split then yields one empty item.
std::optional<std::vector<int>> followUpsOfText(const QString& text, const QLocale& shown) {
    QLocale locale = shown;
    // Without this option toInt would take "1.200" as 1200 in a German locale.
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    std::vector<int> months;
    for (const QString& item : text.split(QLatin1Char(','))) {
        bool ok = false;
        const QString digits = item.trimmed();
        // A number too large for int clears ok as well, so it is refused rather than wrapped.
        const int value = locale.toInt(digits, &ok);
        // No sign, no group separator: a whole number of months as typed.
        if (!ok || digits.isEmpty() || !digits.front().isDigit() || value <= 0 ||
            (!months.empty() && value <= months.back()))
            return std::nullopt;
        months.push_back(value);
    }
    return months;
}

// options_ starts as a copy of `start`, so fields this dialog does not show reach the caller of
// options() unchanged.
ReportChoicesDialog::ReportChoicesDialog(const ReportOptions& start, const QString& directory,
                                         QWidget* parent)
    : QDialog(parent), options_(start) {
    setObjectName(QStringLiteral("reportChoicesDialog"));
    setWindowTitle(tr("Study report"));
    const QLocale locale;

    auto* files = new QLabel(
        tr("The report takes the data files of %1 and of the directories directly in it.")
            .arg(directory),
        this);
    files->setObjectName(QStringLiteral("reportFilesText"));
    // A directory name may hold characters that look like markup; as plain text it is shown
    // literally.
    files->setTextFormat(Qt::PlainText);
    files->setWordWrap(true);

    // Both buttons have the dialog as parent and therefore exclude each other: checking one clears
    // the other, and accept() needs to ask only one of them.
    bySubdirectory_ = new QRadioButton(tr("by &subdirectory (each directory a group)"), this);
    bySubdirectory_->setObjectName(QStringLiteral("groupBySubdirectoryButton"));
    oneGroup_ = new QRadioButton(tr("&one group of all hips"), this);
    oneGroup_->setObjectName(QStringLiteral("oneGroupButton"));
    (start.groupBy == GroupBy::None ? oneGroup_ : bySubdirectory_)->setChecked(true);
    auto* grouping = new QVBoxLayout;
    grouping->addWidget(bySubdirectory_);
    grouping->addWidget(oneGroup_);

    followUps_ = new QLineEdit(followUpsEditText(start.followUpMonths, locale), this);
    followUps_->setObjectName(QStringLiteral("followUpsEdit"));
    followUps_->setToolTip(
        tr("Months since the first radiograph: whole numbers above 0, strictly increasing, "
           "separated by commas"));
    // Six significant digits are shown, and accept() reads this text back, not the original
    // number: 12.5 stays 12.5, while 12.3456789 becomes 12.3457.
    window_ = new QLineEdit(locale.toString(start.windowPercent, 'g', 6), this);
    window_->setObjectName(QStringLiteral("windowEdit"));
    window_->setToolTip(
        tr("This percentage of a follow-up's months either side, at least one month"));
    interpolate_ =
        new QCheckBox(tr("&interpolate between the radiographs before and after a follow-up "
                         "(both in the window and joined to the baseline)"),
                      this);
    interpolate_->setObjectName(QStringLiteral("interpolateBox"));
    // A start rule other than InterpolatedInWindow leaves the box unticked, and accept() turns an
    // unticked box into NearestExamination.
    interpolate_->setChecked(start.followUpRule == FollowUpRule::InterpolatedInWindow);

    auto* form = new QFormLayout;
    form->addRow(tr("Groups:"), grouping);
    auto* followUpsLabel = new QLabel(tr("&Follow-ups [months]:"), this);
    followUpsLabel->setBuddy(followUps_);
    form->addRow(followUpsLabel, followUps_);
    auto* windowLabel = new QLabel(tr("&Window [% either side]:"), this);
    windowLabel->setBuddy(window_);
    form->addRow(windowLabel, window_);
    form->addRow(QString(), interpolate_);

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("reportChoicesProblem"));
    problem_->setTextFormat(Qt::PlainText);
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #b00000"));
    problem_->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("reportChoicesButtons"));
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Continue"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ReportChoicesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ReportChoicesDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(files);
    layout->addLayout(form);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
    setTabOrder(bySubdirectory_, oneGroup_);
    setTabOrder(oneGroup_, followUps_);
    setTabOrder(followUps_, window_);
    setTabOrder(window_, interpolate_);
    followUps_->setFocus();
}

// Both texts are checked before options_ is touched, so a refused attempt leaves the earlier
// options whole. The dialog closes only through QDialog::accept() at the end; each early return
// keeps it open for a correction.
void ReportChoicesDialog::accept() {
    const QLocale locale;
    const auto months = followUpsOfText(followUps_->text(), locale);
    if (!months) {
        showProblem(tr("The follow-ups must be whole months above 0, strictly increasing, "
                       "separated by commas, such as %1.")
                        .arg(followUpsEditText(defaultFollowUpMonths(), locale)),
                    followUps_);
        return;
    }
    bool ok = false;
    const double percent = locale.toDouble(window_->text().trimmed(), &ok);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too. 0 is refused and 100 passes.
    if (!ok || !(percent > 0 && percent <= 100)) {
        showProblem(tr("The window must be a percentage above 0 and at most 100, such as %1.")
                        .arg(locale.toString(kDefaultWindowPercent, 'g', 6)),
                    window_);
        return;
    }
    options_.groupBy = oneGroup_->isChecked() ? GroupBy::None : GroupBy::Directory;
    options_.followUpMonths = *months;
    options_.windowPercent = percent;
    options_.followUpRule = interpolate_->isChecked() ? FollowUpRule::InterpolatedInWindow
                                                      : FollowUpRule::NearestExamination;
    QDialog::accept();
}

void ReportChoicesDialog::showProblem(const QString& text, QLineEdit* field) {
    problem_->setText(text);
    problem_->show();
    // With the field focused and its text selected, the next typing replaces the refused text.
    field->setFocus();
    field->selectAll();
}

}  // namespace oskaplot
