// Per-hip follow-up values for a whole study: migration of head and cup at the follow-ups,
// the wear rate, the numbers of comparable radiographs and threshold flags, one row per file.
#pragma once

#include <optional>
#include <string>
#include <vector>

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

// X, Y and total translation of one body at one follow-up; empty where not defined.
struct FollowUpMigration {
    std::optional<float> x, y, total;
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
};

// X, Y and total of two series at `months`, as the summary gives head and cup.
FollowUpMigration migrationAtMonths(const Evaluation& data, const SeriesAnalysis& x,
                                    const SeriesAnalysis& y, int months);

// The analysed value of `series` relative to radiograph 1 at `days`, interpolated linearly
// between the two radiographs around it; empty outside the series or on a disconnected step.
std::optional<float> migrationAt(const Evaluation& data, const SeriesAnalysis& series, double days);

// Least-squares slope of the analysed wear magnitude over the radiographs not excluded in
// either wear series, leaving out the first three months; mm/year, empty below three points.
std::optional<float> wearRatePerYear(const Evaluation& data);

// The summary of an evaluated file.
HipSummary summarizeHip(const Evaluation& data, const std::string& fileName,
                        const SummaryThresholds& thresholds,
                        const std::vector<int>& followUpMonths = defaultFollowUpMonths());

HipSummary refusedHip(const std::string& fileName, const std::string& message);

// The whole summary file: a header row naming every column with its unit, then one row per
// hip, ";" separated, CR LF, numbers in print form with the given decimal separator. UTF-8
// with a byte-order mark; the patient's Windows-1252 bytes are converted.
std::string summaryText(const std::vector<HipSummary>& hips, const SummaryThresholds& thresholds,
                        char decimalSeparator,
                        const std::vector<int>& followUpMonths = defaultFollowUpMonths());

}  // namespace oskaplot
