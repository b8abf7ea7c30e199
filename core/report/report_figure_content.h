// The figures of a study report as values: which figures there are with their captions, and
// what each shows in data units (months, mm, mm/year) from the same group statistics as the
// report's tables. A drawing routine only places and draws these.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/report/figure_axis.h"
#include "core/report/study_report.h"

namespace oskaplot {

// Groups a figure tells apart, each by a colour and a marker of its own; a report of more groups
// shows each measure in several parts of this many groups each, in the order of the groups.
inline constexpr std::size_t kGroupsPerFigure = 6;

struct ReportFigure {
    int number = 0;
    std::optional<ReportMeasure> measure;  // empty: the wear-rate dot plot
    std::string caption;  // "Figure 3. ..." or "Figure 3 (part 2 of 4). ..." with the settings
    std::string fileTag;  // "head-total", ..., "wear-rate"
    // The groups shown: report.groups[firstGroup] on, groupCount of them; part of parts.
    std::size_t firstGroup = 0, groupCount = 0;
    int part = 1, parts = 1;
    // Every part of a measure shares its axes, so the parts compare at a glance.
    FigureAxis x, y;
    // The value axis of a panel of the groups' means beneath the hips' curves, where these span
    // so much more than the means that the means would be lost among them.
    std::optional<FigureAxis> meansY;
};

// One figure per measure, then the wear rates, each in parts of at most kGroupsPerFigure
// groups; `analysisSettings` as the first page states them ("comp limit 3 mm, ...").
std::vector<ReportFigure> reportFigures(const StudyReport& report,
                                        const std::string& analysisSettings, char decimalSeparator);

struct FigurePoint {
    double x = 0, y = 0;
};

// A mean's 95 % confidence interval as a bar at `x`, its caps `capHalfWidth` either side.
struct FigureInterval {
    double x = 0;
    ConfidenceInterval interval;
    double capHalfWidth = 0;
};

// A model's 95 % band at one time: its lower and upper edge.
struct FigureBandPoint {
    double x = 0, lower = 0, upper = 0;
};

// A model's mean curve of one group over the time axis, cut at the axis' ends, with its band in
// runs where the model gives one.
struct FigureModelCurve {
    std::vector<std::vector<FigurePoint>> mean;
    std::vector<std::vector<FigureBandPoint>> bands;
};

// One group's part of a figure, drawn in the group's colour and marker (`style`).
struct FigureGroup {
    std::string name;
    std::size_t style = 0;
    std::vector<FigurePoint> means;  // at the group's place by each follow-up that has a mean
    std::vector<std::vector<FigurePoint>> meanLines;  // the means joined, broken at a missing one
    std::vector<FigureInterval> intervals;            // where two hips or more give one
    std::vector<AxisLabel> sampleSizes;  // per follow-up: n of the hips with a value, at its place
    std::vector<FigurePoint> hipDots;    // the wear-rate plot: each hip with a wear rate
    std::optional<FigureModelCurve> model;  // where a model was fitted for the group
};

enum class LegendMark { HipCurve, GroupMean, GroupDots, Threshold, ModelCurve };

struct LegendEntry {
    LegendMark mark = LegendMark::HipCurve;
    std::size_t style = 0;  // the group's, for its marks
    std::string text;
};

struct ReportFigureContent {
    std::string title;    // "Figure 3."
    std::string caption;  // beginning with the title
    FigureAxis x, y;
    std::optional<FigureAxis> meansY;  // the means' own panel, when the figure has one
    bool groupAxis = false;            // x labels are the groups, not months; no vertical grid
    // Every run of every hip, in input order, cut where it leaves the time axis.
    std::vector<CurveRun> hipCurves;
    std::vector<FigureGroup> groups;
    std::optional<double> threshold;  // the wear-rate flag's limit, across the whole plot
    std::vector<LegendEntry> legend;
    double meanBarHalfWidth = 0;  // of the wear-rate plot's mean bar, in x units
};

// The time offset of group `index` of `groups` at a follow-up, on a time axis `span` months
// wide: the groups sit side by side around the follow-up, their bars apart, all of them within
// kGroupSpreadShareOfGap of `followUpGap` (the follow-up's followUpGapAt) of it, so that every
// mark is plainly at its own follow-up.
inline constexpr double kGroupSpreadShareOfGap = 0.2;
double groupTimeOffset(std::size_t index, std::size_t groups, double span, double followUpGap);

// The room of follow-up `followUp` on the time axis: its distance to the nearer neighbouring
// follow-up, or for the first and last to the axis' end (doubled, as the marks spread to both
// sides).
double followUpGapAt(const std::vector<int>& followUpMonths, std::size_t followUp,
                     const FigureAxis& time);

// The means get a panel of their own when their axis (means, intervals and the model's curves
// and bands, with zero) spans less than this share of the axis of the hips' curves.
inline constexpr double kMeansPanelShare = 0.25;

// The parts of `run` within the time `low` to `high`, with the points where it crosses either
// end interpolated, each of two points or more; the time axis of a figure spans the follow-ups,
// not the longest hip.
std::vector<CurveRun> runsWithin(const CurveRun& run, double low, double high);

ReportFigureContent figureContent(const StudyReport& report, const ReportFigure& figure,
                                  char decimalSeparator);

}  // namespace oskaplot
