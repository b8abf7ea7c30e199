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
std::optional<int> radiographAt(const MeasurementSet& set, const ParameterSeries& series,
                                double days) {
    const int n = set.radiographCount;
    for (int k = 1; k <= n; ++k) {
        if (static_cast<double>(set.timeDays[k]) != days) continue;
        const bool linkedBefore = k > 1 && series.disconnected[k - 1] == 0;
        const bool linkedAfter = k < n && series.disconnected[k] == 0;
        if (k == 1 || linkedBefore || linkedAfter) return k;
    }
    return std::nullopt;
}

std::optional<float> interpolatedAt(const MeasurementSet& set, const ParameterSeries& series,
                                    double days) {
    for (int k = 1; k < set.radiographCount; ++k) {
        const double t0 = set.timeDays[k], t1 = set.timeDays[k + 1];
        if (!(std::fmin(t0, t1) < days && days < std::fmax(t0, t1))) continue;
        if (series.disconnected[k] != 0) return std::nullopt;  // the step is disconnected
        const double v0 = series.value[k] - series.value[1];
        const double v1 = series.value[k + 1] - series.value[1];
        return toSingle(v0 + (v1 - v0) * (days - t0) / (t1 - t0));
    }
    return std::nullopt;
}

std::optional<bool> outside(const ParameterSeries& angle, float min, float max) {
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

FollowUpMigration migrationAtMonths(const MeasurementSet& set, const ParameterSeries& x,
                                    const ParameterSeries& y, int months) {
    const double days = months * kDaysPerMonth;
    FollowUpMigration m{migrationAt(set, x, days), migrationAt(set, y, days), std::nullopt};
    if (m.x && m.y) m.total = toSingle(std::hypot(double{*m.x}, double{*m.y}));
    return m;
}

std::optional<float> migrationAt(const MeasurementSet& set, const ParameterSeries& series,
                                 double days) {
    if (set.radiographCount < 1) return std::nullopt;
    if (const auto k = radiographAt(set, series, days)) {
        return toSingle(static_cast<double>(series.value[*k] - series.value[1]));
    }
    return interpolatedAt(set, series, days);
}

std::optional<float> wearRatePerYear(const MeasurementSet& set) {
    std::vector<double> t, w;
    for (int i = 1; i <= set.radiographCount; ++i) {
        if (set.wearX.excluded[i] == 1 || set.wearY.excluded[i] == 1) continue;
        if (set.timeDays[i] < kBeddingInDays) continue;
        t.push_back(set.timeDays[i]);
        w.push_back(std::hypot(double{set.wearX.value[i]}, double{set.wearY.value[i]}));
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

HipSummary summarizeHip(const MeasurementSet& set, const std::string& fileName,
                        const SummaryThresholds& thresholds,
                        const std::vector<int>& followUpMonths) {
    HipSummary hip;
    hip.fileName = fileName;
    hip.patientLabel = set.patientLabel;
    hip.side = set.sideOfProsthesis;
    hip.radiographs = set.radiographCount;
    hip.observationMonths = set.observationMonths;
    hip.xComparable = set.radiographCount - set.headXWithoutPartnerCount;
    hip.yComparable = set.radiographCount - set.headYWithoutPartnerCount;
    for (const int months : followUpMonths) {
        hip.head.push_back(migrationAtMonths(set, set.headX, set.headY, months));
        hip.cup.push_back(migrationAtMonths(set, set.cupX, set.cupY, months));
    }
    hip.wearRate = wearRatePerYear(set);
    const FollowUpMigration cupAtFlag =
        migrationAtMonths(set, set.cupX, set.cupY, kCupTranslationFlagMonths);
    hip.cupTranslationFlag = atLeast(cupAtFlag.total, thresholds.cupTranslation24Months);
    hip.wearRateFlag = atLeast(hip.wearRate, thresholds.wearRate);
    hip.inclinationFlag =
        outside(set.inclination, thresholds.inclinationMin, thresholds.inclinationMax);
    hip.anteversionFlag =
        outside(set.anteversion, thresholds.anteversionMin, thresholds.anteversionMax);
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
