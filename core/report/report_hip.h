// One hip as a study report uses it: its summary row, its follow-up values of every reported
// measure and the curve of every measure over time.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/evaluation.h"
#include "core/report/hip_quality.h"
#include "core/summary/cohort_summary.h"

namespace oskaplot {

// The measures a study report gives per follow-up, in the order of its tables and figures.
// The cup angles are told as their change since the baseline, in degrees.
enum class ReportMeasure {
    HeadX,
    HeadY,
    HeadTotal,
    CupX,
    CupY,
    CupTotal,
    WearMagnitude,
    InclinationChange,
    AnteversionChange
};

inline constexpr std::array<ReportMeasure, 9> kReportMeasures = {ReportMeasure::HeadX,
                                                                 ReportMeasure::HeadY,
                                                                 ReportMeasure::HeadTotal,
                                                                 ReportMeasure::CupX,
                                                                 ReportMeasure::CupY,
                                                                 ReportMeasure::CupTotal,
                                                                 ReportMeasure::WearMagnitude,
                                                                 ReportMeasure::InclinationChange,
                                                                 ReportMeasure::AnteversionChange};

// "head X", "head Y", "head total", "cup X", "cup Y", "cup total", "wear magnitude",
// "inclination change", "anteversion change".
std::string measureName(ReportMeasure measure);
// "mm" for the migration and the wear, "°" for the cup angles.
std::string measureUnit(ReportMeasure measure);

// One analysed value: months since the first radiograph, the measure's unit relative to the
// baseline of the series.
struct CurvePoint {
    double months = 0;
    double value = 0;
};

// The points of one measure joined by lines, from the baseline up to the first disconnected
// step (of either series, for a total): what follows is not joined to the baseline. Every run has
// two points or more: a radiograph on no drawn line is in no run, as it gives no follow-up value
// between radiographs either.
using CurveRun = std::vector<CurvePoint>;
using MeasureCurve = std::vector<CurveRun>;

struct ReportHip {
    HipSummary summary;  // head and cup at the report's follow-ups, wear rate, flags
    std::string group;   // the name of its group, as shown
    // Per follow-up: the total of wear X and wear Y relative to their baselines, taken like the
    // migration; empty where either is not defined.
    std::vector<std::optional<float>> wearMagnitude;
    // Per follow-up: the change of cup inclination and of cup anteversion since the baseline of
    // the angle's series (degrees), taken like the migration, with the reason where missing.
    std::vector<FollowUpValue> inclinationChange, anteversionChange;
    std::array<MeasureCurve, kReportMeasures.size()> curves;  // indexed by ReportMeasure
    // Cup Y at 24 months by the follow-up rule and window, whatever the report's follow-ups:
    // the proximal migration that the group limits judge.
    FollowUpValue cupYAt24Months;
    HipQuality quality;  // baselines, gaps, follow-ups without a value, dates
    // Per measure: the radiographs after the baseline that are joined to it and have a comparable
    // partner (in both series, for a total), as the model over continuous time takes them.
    std::array<std::vector<CurvePoint>, kReportMeasures.size()> modelPoints;

    // The follow-up value of `measure` at follow-up index `followUp`.
    std::optional<float> valueAt(ReportMeasure measure, std::size_t followUp) const;
    const MeasureCurve& curve(ReportMeasure measure) const;
};

// An evaluated file as a report hip.
ReportHip reportHip(const Evaluation& data, const std::string& fileName, const std::string& group,
                    const SummaryThresholds& thresholds, const std::vector<int>& followUpMonths,
                    double windowPercent = kDefaultWindowPercent,
                    FollowUpRule rule = FollowUpRule::NearestExamination);

// Why the hip cannot be reported: the first of its follow-up values, wear rate or curve points
// that is infinite or NaN, named; empty when every number is finite.
std::optional<std::string> nonFiniteValueOf(const ReportHip& hip,
                                            const std::vector<int>& followUpMonths);

// The curve of one measure: X and Y series alone, or the total of both where both are drawn.
MeasureCurve measureCurve(const Evaluation& data, ReportMeasure measure);

// The measured points of one measure after its baseline (see ReportHip::modelPoints).
std::vector<CurvePoint> measuredPoints(const Evaluation& data, ReportMeasure measure);

}  // namespace oskaplot
