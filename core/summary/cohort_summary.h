// Per-hip follow-up values for a whole study: migration of head and cup at the follow-ups,
// the wear rate, the numbers of comparable radiographs and threshold flags, one row per file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/analysis/baseline.h"
#include "core/analysis/evaluation.h"

namespace oskaplot {

// Follow-ups in whole months since the first radiograph, strictly increasing.
std::vector<int> defaultFollowUpMonths();  // 6, 12, 24, 60

// The months at which the cup translation flag is judged, whatever the follow-ups.
inline constexpr int kCupTranslationFlagMonths = 24;

// Thresholds of the flags; the defaults are the values reported in the literature.
struct SummaryThresholds {
    float cupTranslation24Months = 1.0f;                   // mm, total cup translation at 24 months
    float wearRate = 0.2f;                                 // mm/year
    float inclinationMin = 30.0f, inclinationMax = 50.0f;  // degrees
    float anteversionMin = 5.0f, anteversionMax = 25.0f;   // degrees
};

// The window around a follow-up in which an examination counts for it: this share of the
// follow-up's months either side, at least kLeastWindowMonths. Above 0, at most 100.
inline constexpr double kDefaultWindowPercent = 25;
inline constexpr double kLeastWindowMonths = 1;

// How a follow-up's value is taken from the radiographs in its window.
enum class FollowUpRule {
    NearestExamination,  // the radiograph nearest to the follow-up
    // Linear between the nearest radiographs before and after the follow-up where both lie in
    // the window and both are joined to the baseline; elsewhere the nearest radiograph's.
    InterpolatedInWindow
};

// Why a follow-up has no value.
enum class MissingReason {
    None,           // it has one
    NoExamination,  // no radiograph of the series in the window around the follow-up
    NotJoined,      // a disconnected step lies between the baseline and the radiograph used
    OutsideSeries   // the window lies before the baseline or after the last radiograph, or the
                    // series has no baseline
};

// A follow-up value of one series: relative to its baseline, or missing with its reason.
struct FollowUpValue {
    std::optional<float> value;
    MissingReason reason = MissingReason::OutsideSeries;
};

// X, Y and total translation of one body at one follow-up; empty where not defined, the total
// where either is not (its reason is X's, else Y's).
struct FollowUpMigration {
    std::optional<float> x, y, total;
    MissingReason xReason = MissingReason::OutsideSeries, yReason = MissingReason::OutsideSeries;
    MissingReason totalReason() const { return xReason != MissingReason::None ? xReason : yReason; }
};

// A series whose baseline is not the first radiograph.
struct LaterBaseline {
    std::string series;  // "head X", "head Y", "cup X", "cup Y", "wear X", "wear Y"
    int radiograph = 0;  // 1-based; 0 where no radiograph has a comparable partner
};

struct HipSummary {
    std::string fileName;  // as the file system spells it (UTF-8)
    bool refused = false;
    std::string message;       // the refusal message (UTF-8)
    std::string patientLabel;  // data-file bytes (Windows-1252)
    std::string side;
    int radiographs = 0;
    int observationMonths = 0;
    int xComparable = 0, yComparable = 0;
    std::vector<FollowUpMigration> head, cup;  // at the follow-ups; empty when refused
    std::optional<float> wearRate;             // mm/year
    std::optional<bool> cupTranslationFlag, wearRateFlag, inclinationFlag, anteversionFlag;
    std::vector<LaterBaseline> laterBaselines;  // in the order of the list above
};

// X, Y and total of two series at `months`, as the summary gives head and cup.
FollowUpMigration migrationAtMonths(const Evaluation& data, const SeriesAnalysis& x,
                                    const SeriesAnalysis& y, int months,
                                    double windowPercent = kDefaultWindowPercent,
                                    FollowUpRule rule = FollowUpRule::NearestExamination);

// The value of `series` at the follow-up `months` (since the first radiograph): the analysed
// value, relative to the baseline, of the radiograph with a comparable partner nearest to the
// follow-up within its window (of two equally near, the earlier); missing where there is none
// or where that radiograph is not joined to the baseline. Interpolated only where `rule` asks
// and both radiographs qualify (see FollowUpRule); a radiograph at the follow-up itself is
// taken as it is.
FollowUpValue followUpValue(const Evaluation& data, const SeriesAnalysis& series, double months,
                            double windowPercent = kDefaultWindowPercent,
                            FollowUpRule rule = FollowUpRule::NearestExamination);

// Least-squares slope of the wear magnitude relative to the baselines of both wear series,
// over the radiographs not excluded and joined to the baseline in either wear series, leaving
// out the first three months; mm/year, empty below three points.
std::optional<float> wearRatePerYear(const Evaluation& data);

// The summary of an evaluated file.
HipSummary summarizeHip(const Evaluation& data, const std::string& fileName,
                        const SummaryThresholds& thresholds,
                        const std::vector<int>& followUpMonths = defaultFollowUpMonths(),
                        double windowPercent = kDefaultWindowPercent,
                        FollowUpRule rule = FollowUpRule::NearestExamination);

HipSummary refusedHip(const std::string& fileName, const std::string& message);

// The whole summary file: a header row naming every column with its unit, then one row per
// hip, ";" separated, CR LF, numbers in print form with the given decimal separator. UTF-8
// with a byte-order mark; the patient's Windows-1252 bytes are converted.
std::string summaryText(const std::vector<HipSummary>& hips, const SummaryThresholds& thresholds,
                        char decimalSeparator,
                        const std::vector<int>& followUpMonths = defaultFollowUpMonths());

}  // namespace oskaplot
