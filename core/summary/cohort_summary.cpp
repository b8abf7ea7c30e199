/*
 * Condenses one evaluated file into a row of follow-up migrations, a wear rate and threshold
 * flags. summarizeHip drives the work: migrationAtMonths asks followUpValue for X and Y
 * separately, so the two may rest on different radiographs. Radiographs are indexed from 1, and
 * values are taken relative to each series' own baseline. What cannot be determined stays an empty
 * optional, which keeps an unknown flag apart from one that is false.
 */
#include "core/summary/cohort_summary.h"

#include <cmath>
#include <utility>

#include "core/data/numbers.h"
#include "core/data/print_form.h"
#include "core/data/text_encoding.h"

namespace oskaplot {

namespace {

constexpr double kDaysPerMonth = 365.0 / 12.0;
// 91.25 days; a radiograph exactly at this time still counts for the wear rate.
constexpr double kBeddingInDays = 3 * kDaysPerMonth;

double relativeToBaseline(const SeriesAnalysis& series, int k, int baseline) {
    return static_cast<double>(series.value[k]) - static_cast<double>(series.value[baseline]);
}

// Both limits belong to the allowed range: with 30 to 50, an angle of exactly 50 is not outside.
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
                                    const SeriesAnalysis& y, int months, double windowPercent,
                                    FollowUpRule rule) {
    const FollowUpValue atX = followUpValue(data, x, months, windowPercent, rule);
    const FollowUpValue atY = followUpValue(data, y, months, windowPercent, rule);
    FollowUpMigration m{atX.value, atY.value, std::nullopt, atX.reason, atY.reason};
    if (m.x && m.y) m.total = toSingle(std::hypot(double{*m.x}, double{*m.y}));
    return m;
}

FollowUpValue followUpValue(const Evaluation& data, const SeriesAnalysis& series, double months,
                            double windowPercent, FollowUpRule rule) {
    const int n = data.file.radiographCount;
    const auto baseline = baselineOf(data, series);
    if (!baseline) return {std::nullopt, MissingReason::OutsideSeries};
    // In days, so that two radiographs equally far in days are equally near.
    const double days = months * 365.0 / 12.0;
    // At 24 months and 25 % the window is 182.5 days either side of day 730. At 3 months the share
    // would be 0.75 months, so the least window of one month applies.
    const double half =
        std::fmax(months * windowPercent / 100.0, kLeastWindowMonths) * 365.0 / 12.0;
    if (days + half < data.file.timeDays[*baseline] || days - half > data.file.timeDays[n])
        return {std::nullopt, MissingReason::OutsideSeries};
    std::optional<int> nearest, before, after;
    double nearestDistance = 0;
    // The baseline itself can serve as the nearest radiograph, and then gives 0. As times ascend,
    // `before` is overwritten until it holds the last radiograph ahead of the follow-up, while
    // `after` keeps the first one beyond it.
    for (int k = *baseline; k <= n; ++k) {
        if (series.excluded[k] != 0) continue;
        const double distance = std::fabs(data.file.timeDays[k] - days);
        if (distance > half) continue;
        // Strictly nearer only: of two equally near, the earlier (radiographs are in time order).
        if (!nearest || distance < nearestDistance) nearest = k, nearestDistance = distance;
        if (data.file.timeDays[k] < days) before = k;
        if (data.file.timeDays[k] > days && !after) after = k;
    }
    if (!nearest) return {std::nullopt, MissingReason::NoExamination};
    // Not where a radiograph lies at the follow-up itself: that one is nearest, at distance 0.
    if (rule == FollowUpRule::InterpolatedInWindow && before && after && nearestDistance > 0 &&
        joinedToBaseline(data, series, *before) && joinedToBaseline(data, series, *after)) {
        // Since `before` lies strictly ahead of the follow-up and `after` strictly beyond it, t1 -
        // t0 cannot be zero. With 0.4 at day 700 and 0.6 at day 740, day 730 gives 0.4 + 0.2 * 30
        // / 40 = 0.55.
        const double t0 = data.file.timeDays[*before], t1 = data.file.timeDays[*after];
        const double v0 = relativeToBaseline(series, *before, *baseline);
        const double v1 = relativeToBaseline(series, *after, *baseline);
        return {toSingle(v0 + (v1 - v0) * (days - t0) / (t1 - t0)), MissingReason::None};
    }
    // Reached also when interpolation was asked for but did not qualify. If the nearest radiograph
    // is not joined, a joined one farther off in the window is not tried.
    if (!joinedToBaseline(data, series, *nearest)) return {std::nullopt, MissingReason::NotJoined};
    return {toSingle(relativeToBaseline(series, *nearest, *baseline)), MissingReason::None};
}

// Fits a line through the length of the wear vector, not through X and Y apart, so a radiograph
// must qualify in both series to give a point.
std::optional<float> wearRatePerYear(const Evaluation& data) {
    const SeriesAnalysis& wearX = data.analysis.wearX;
    const SeriesAnalysis& wearY = data.analysis.wearY;
    const auto baselineX = baselineOf(data, wearX), baselineY = baselineOf(data, wearY);
    if (!baselineX || !baselineY) return std::nullopt;
    std::vector<double> t, w;
    for (int i = 1; i <= data.file.radiographCount; ++i) {
        if (wearX.excluded[i] == 1 || wearY.excluded[i] == 1) continue;
        if (!joinedToBaseline(data, wearX, i) || !joinedToBaseline(data, wearY, i)) continue;
        if (data.file.timeDays[i] < kBeddingInDays) continue;
        t.push_back(data.file.timeDays[i]);
        w.push_back(std::hypot(relativeToBaseline(wearX, i, *baselineX),
                               relativeToBaseline(wearY, i, *baselineY)));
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
    // The slope is per day. Wear of 0.1, 0.2 and 0.3 at days 365, 730 and 1095 gives sxy = 73 and
    // sxx = 266450, hence 0.1 a year.
    return toSingle(sxy / sxx * 365.0);
}

HipSummary summarizeHip(const Evaluation& data, const std::string& fileName,
                        const SummaryThresholds& thresholds, const std::vector<int>& followUpMonths,
                        double windowPercent, FollowUpRule rule) {
    HipSummary hip;
    hip.fileName = fileName;
    hip.patientLabel = data.file.patientLabel;
    hip.side = data.file.sideOfProsthesis;
    hip.radiographs = data.file.radiographCount;
    hip.observationMonths = data.file.observationMonths;
    hip.xComparable = data.file.radiographCount - data.analysis.headX.withoutPartnerCount;
    hip.yComparable = data.file.radiographCount - data.analysis.headY.withoutPartnerCount;
    for (const int months : followUpMonths) {
        hip.head.push_back(migrationAtMonths(data, data.analysis.headX, data.analysis.headY, months,
                                             windowPercent, rule));
        hip.cup.push_back(migrationAtMonths(data, data.analysis.cupX, data.analysis.cupY, months,
                                            windowPercent, rule));
    }
    hip.wearRate = wearRatePerYear(data);
    // Computed apart from the loop above, because the caller's follow-ups need not include the
    // month at which the flag is judged.
    const FollowUpMigration cupAtFlag =
        migrationAtMonths(data, data.analysis.cupX, data.analysis.cupY, kCupTranslationFlagMonths,
                          windowPercent, rule);
    hip.cupTranslationFlag = atLeast(cupAtFlag.total, thresholds.cupTranslation24Months);
    hip.wearRateFlag = atLeast(hip.wearRate, thresholds.wearRate);
    hip.inclinationFlag =
        outside(data.file.inclination, thresholds.inclinationMin, thresholds.inclinationMax);
    hip.anteversionFlag =
        outside(data.file.anteversion, thresholds.anteversionMin, thresholds.anteversionMax);
    const std::pair<const char*, const SeriesAnalysis*> series[] = {
        {"head X", &data.analysis.headX}, {"head Y", &data.analysis.headY},
        {"cup X", &data.analysis.cupX},   {"cup Y", &data.analysis.cupY},
        {"wear X", &data.analysis.wearX}, {"wear Y", &data.analysis.wearY}};
    // An empty baseline also compares unequal to 1, so a series without one is listed with
    // radiograph 0. Without any radiographs nothing is listed.
    if (data.file.radiographCount >= 1)
        for (const auto& [name, analysis] : series)
            if (const auto baseline = baselineOf(data, *analysis); baseline != 1)
                hip.laterBaselines.push_back({name, baseline.value_or(0)});
    return hip;
}

// Flags and wear rate stay empty and the follow-up lists have no entries, unlike an evaluated hip,
// which has one entry per follow-up even where values are missing.
HipSummary refusedHip(const std::string& fileName, const std::string& message) {
    HipSummary hip;
    hip.fileName = fileName;
    hip.refused = true;
    hip.message = message;
    return hip;
}

}  // namespace oskaplot
