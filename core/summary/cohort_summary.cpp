#include "core/summary/cohort_summary.h"

#include <cmath>

#include "core/data/numbers.h"
#include "core/data/print_form.h"
#include "core/data/text_encoding.h"

namespace oskaplot {

namespace {

constexpr double kDaysPerMonth = 365.0 / 12.0;
constexpr double kBeddingInDays = 3 * kDaysPerMonth;

// A radiograph exactly at `days` that ends a drawn step (or is the reference itself).
std::optional<int> radiographAt(const Evaluation& data, const SeriesAnalysis& series, double days) {
    const int n = data.file.radiographCount;
    for (int k = 1; k <= n; ++k) {
        if (static_cast<double>(data.file.timeDays[k]) != days) continue;
        const bool linkedBefore = k > 1 && series.disconnected[k - 1] == 0;
        const bool linkedAfter = k < n && series.disconnected[k] == 0;
        if (k == 1 || linkedBefore || linkedAfter) return k;
    }
    return std::nullopt;
}

std::optional<float> interpolatedAt(const Evaluation& data, const SeriesAnalysis& series,
                                    double days) {
    for (int k = 1; k < data.file.radiographCount; ++k) {
        const double t0 = data.file.timeDays[k], t1 = data.file.timeDays[k + 1];
        if (!(std::fmin(t0, t1) < days && days < std::fmax(t0, t1))) continue;
        if (series.disconnected[k] != 0) return std::nullopt;  // the step is disconnected
        const double v0 = series.value[k] - series.value[1];
        const double v1 = series.value[k + 1] - series.value[1];
        return toSingle(v0 + (v1 - v0) * (days - t0) / (t1 - t0));
    }
    return std::nullopt;
}

std::optional<bool> outside(const MeasuredSeries& angle, float min, float max) {
    if (angle.missing[1] != 0) return std::nullopt;  // not measured on the first radiograph
    return angle.raw[1] < min || angle.raw[1] > max;
}

std::optional<bool> atLeast(const std::optional<float>& value, float threshold) {
    if (!value) return std::nullopt;
    return *value >= threshold;
}

}  // namespace

std::vector<int> defaultFollowUpMonths() {
    return {6, 12, 24, 60};
}

FollowUpMigration migrationAtMonths(const Evaluation& data, const SeriesAnalysis& x,
                                    const SeriesAnalysis& y, int months) {
    const double days = months * kDaysPerMonth;
    FollowUpMigration m{migrationAt(data, x, days), migrationAt(data, y, days), std::nullopt};
    if (m.x && m.y) m.total = toSingle(std::hypot(double{*m.x}, double{*m.y}));
    return m;
}

std::optional<float> migrationAt(const Evaluation& data, const SeriesAnalysis& series,
                                 double days) {
    if (data.file.radiographCount < 1) return std::nullopt;
    if (const auto k = radiographAt(data, series, days)) {
        return toSingle(static_cast<double>(series.value[*k] - series.value[1]));
    }
    return interpolatedAt(data, series, days);
}

std::optional<float> wearRatePerYear(const Evaluation& data) {
    std::vector<double> t, w;
    for (int i = 1; i <= data.file.radiographCount; ++i) {
        if (data.analysis.wearX.excluded[i] == 1 || data.analysis.wearY.excluded[i] == 1) continue;
        if (data.file.timeDays[i] < kBeddingInDays) continue;
        t.push_back(data.file.timeDays[i]);
        w.push_back(
            std::hypot(double{data.analysis.wearX.value[i]}, double{data.analysis.wearY.value[i]}));
    }
    if (t.size() < 3) return std::nullopt;
    double meanT = 0, meanW = 0;
    for (std::size_t i = 0; i < t.size(); ++i) meanT += t[i], meanW += w[i];
    meanT /= static_cast<double>(t.size());
    meanW /= static_cast<double>(t.size());
    double sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        sxx += (t[i] - meanT) * (t[i] - meanT);
        sxy += (t[i] - meanT) * (w[i] - meanW);
    }
    if (sxx == 0) return std::nullopt;  // every point at one time: no slope
    return toSingle(sxy / sxx * 365.0);
}

HipSummary summarizeHip(const Evaluation& data, const std::string& fileName,
                        const SummaryThresholds& thresholds,
                        const std::vector<int>& followUpMonths) {
    HipSummary hip;
    hip.fileName = fileName;
    hip.patientLabel = data.file.patientLabel;
    hip.side = data.file.sideOfProsthesis;
    hip.radiographs = data.file.radiographCount;
    hip.observationMonths = data.file.observationMonths;
    hip.xComparable = data.file.radiographCount - data.analysis.headX.withoutPartnerCount;
    hip.yComparable = data.file.radiographCount - data.analysis.headY.withoutPartnerCount;
    for (const int months : followUpMonths) {
        hip.head.push_back(
            migrationAtMonths(data, data.analysis.headX, data.analysis.headY, months));
        hip.cup.push_back(migrationAtMonths(data, data.analysis.cupX, data.analysis.cupY, months));
    }
    hip.wearRate = wearRatePerYear(data);
    const FollowUpMigration cupAtFlag =
        migrationAtMonths(data, data.analysis.cupX, data.analysis.cupY, kCupTranslationFlagMonths);
    hip.cupTranslationFlag = atLeast(cupAtFlag.total, thresholds.cupTranslation24Months);
    hip.wearRateFlag = atLeast(hip.wearRate, thresholds.wearRate);
    hip.inclinationFlag =
        outside(data.file.inclination, thresholds.inclinationMin, thresholds.inclinationMax);
    hip.anteversionFlag =
        outside(data.file.anteversion, thresholds.anteversionMin, thresholds.anteversionMax);
    return hip;
}

HipSummary refusedHip(const std::string& fileName, const std::string& message) {
    HipSummary hip;
    hip.fileName = fileName;
    hip.refused = true;
    hip.message = message;
    return hip;
}

}  // namespace oskaplot
