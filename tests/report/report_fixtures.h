// Study reports for the tests: a hand-made one whose every statistic is known, and a study
// directory of the example files in two groups for runs from data files.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include "core/report/report_texts.h"
#include "core/report/study_report.h"

namespace oskaplot::testing {

inline constexpr const char* kRefusedFile = "broken.dat";
inline constexpr const char* kRefusal = "the file ends after radiograph 2";

// A hip with the same follow-up values and curve for every measure.
inline ReportHip handMadeHip(const std::string& name, const std::string& group,
                             const std::vector<std::optional<float>>& atFollowUps,
                             std::optional<float> wearRate, const MeasureCurve& curve) {
    ReportHip hip;
    hip.summary.fileName = name;
    hip.summary.radiographs = 5;
    hip.summary.observationMonths = 60;
    hip.group = group;
    for (const std::optional<float>& value : atFollowUps) {
        hip.summary.head.push_back({value, value, value});
        hip.summary.cup.push_back({value, value, value});
        hip.wearMagnitude.push_back(value);
    }
    hip.summary.wearRate = wearRate;
    for (MeasureCurve& measure : hip.curves) measure = curve;
    return hip;
}

// Group "cemented": three hips with values at every follow-up. Group "uncemented": two hips, one
// of them seen only up to 24 months, so at 60 months the group has a single hip (a mean and no
// interval). One refused file between them; the second uncemented hip's curve is broken in two
// and its first radiograph is dated 1924 (a six-digit date of this century read as 19xx).
inline StudyReport handMadeReport() {
    const std::vector<int> followUps = {6, 12, 24, 60};
    const MeasureCurve straight = {{{0, 0}, {6, 0.1}, {12, 0.2}, {24, 0.3}, {60, 0.6}}};
    const MeasureCurve broken = {{{0, 0}, {6, 0.3}, {12, 0.5}}, {{24, 0.9}, {30, 1.0}}};
    std::vector<ReportInput> inputs;
    inputs.push_back(analysedReportInput(
        handMadeHip("c1.dat", "cemented", {0.1f, 0.2f, 0.3f, 0.6f}, 0.05f, straight)));
    inputs.push_back(analysedReportInput(
        handMadeHip("c2.dat", "cemented", {0.2f, 0.3f, 0.4f, 0.7f}, 0.08f, straight)));
    inputs.push_back(refusedReportInput(kRefusedFile, "uncemented", kRefusal));
    inputs.push_back(analysedReportInput(
        handMadeHip("u1.dat", "uncemented", {0.3f, 0.5f, 0.9f, 1.4f}, 0.25f, straight)));
    inputs.push_back(analysedReportInput(
        handMadeHip("c3.dat", "cemented", {0.0f, 0.1f, 0.2f, 0.5f}, 0.02f, straight)));
    ReportHip early =
        handMadeHip("u2.dat", "uncemented", {0.4f, 0.6f, 1.1f, std::nullopt}, 0.3f, broken);
    early.quality.dates = {19240307, 20230907, 20240107};
    early.quality.observationDays = 100 * 365 - 60;
    inputs.push_back(analysedReportInput(std::move(early)));
    ReportOptions options;
    options.followUpMonths = followUps;
    options.runDate = 20240307;
    return buildStudyReport(std::move(inputs), options);
}

inline ReportRendering testRendering(char decimalSeparator = '.') {
    ReportRendering rendering;
    rendering.analysis.compLimitMm = 2;
    rendering.analysis.dualComp = true;
    rendering.today = "2024-03-07";
    rendering.decimalSeparator = decimalSeparator;
    return rendering;
}

// The example files in two directories of a temporary study: "hospital-a" with P1, P2 and the
// refused P5, "hospital-b" with P3 and P4.
class ExampleStudy {
public:
    ExampleStudy() {
        QDir root(directory_.path());
        for (const char* group : {"hospital-a", "hospital-b"}) root.mkdir(QLatin1String(group));
        copy("P1.dat", "hospital-a");
        copy("P2.dat", "hospital-a");
        copy("P5.dat", "hospital-a");
        copy("P3.dat", "hospital-b");
        copy("P4.dat", "hospital-b");
    }
    QString path(const QString& name) const { return QDir(directory_.path()).filePath(name); }
    std::string file(const QString& name) const { return path(name).toStdString(); }
    std::vector<std::string> dataFiles() const {
        return {file("hospital-a/P1.dat"), file("hospital-a/P2.dat"), file("hospital-a/P5.dat"),
                file("hospital-b/P3.dat"), file("hospital-b/P4.dat")};
    }

private:
    void copy(const char* name, const char* group) {
        QFile::copy(QDir(QStringLiteral(OSKAPLOT_EXAMPLES_DIR)).filePath(QLatin1String(name)),
                    path(QLatin1String(group) + QLatin1Char('/') + QLatin1String(name)));
    }
    QTemporaryDir directory_;
};

}  // namespace oskaplot::testing
