// The choices of the menu's study report before anything is analysed: how the hips are
// grouped, the follow-ups, the window around each and whether values may be interpolated in
// it. A dialog of its own; the main window keeps its layout.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "core/report/study_report.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace oskaplot {

// "6, 12, 24, 60" in the locale's digits; the follow-ups of a text like it, whole months above 0,
// strictly increasing, separated by commas (spaces allowed), else empty.
QString followUpsEditText(const std::vector<int>& months, const QLocale& locale);
std::optional<std::vector<int>> followUpsOfText(const QString& text, const QLocale& locale);

class ReportChoicesDialog : public QDialog {
    Q_OBJECT
public:
    // Shows `start`'s choices; `directory` is the shown directory, as shown.
    ReportChoicesDialog(const ReportOptions& start, const QString& directory,
                        QWidget* parent = nullptr);

    // The start options with the choices made; valid after the dialog was accepted.
    ReportOptions options() const { return options_; }

    void accept() override;  // only when every choice reads; else says what is wrong

private:
    void showProblem(const QString& text, QLineEdit* field);

    ReportOptions options_;
    QRadioButton* bySubdirectory_ = nullptr;
    QRadioButton* oneGroup_ = nullptr;
    QLineEdit* followUps_ = nullptr;
    QLineEdit* window_ = nullptr;
    QCheckBox* interpolate_ = nullptr;
    QLabel* problem_ = nullptr;
};

}  // namespace oskaplot
