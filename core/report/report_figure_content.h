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

struct ReportFigure {
    int number = 0;
    std::optional<ReportMeasure> measure;  // empty: the wear-rate dot plot
    std::string caption;                   // "Figure 3. ..." with the settings
    std::string fileTag;                   // "head-total", ..., "wear-rate"
};

// One figure per measure, then the wear rates; `analysisSettings` as the first page states them
// ("comp limit 3 mm, ...").
std::vector<ReportFigure> reportFigures(const StudyReport& report,
                                        const std::string& analysisSettings, char decimalSeparator);

struct FigurePoint {
    double x = 0, y = 0;
};

// A mean's 95 % confidence interval as a bar at `x`.
struct FigureInterval {
    double x = 0;
    ConfidenceInterval interval;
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
};

enum class LegendMark { HipCurve, GroupMean, GroupDots, Threshold };

struct LegendEntry {
    LegendMark mark = LegendMark::HipCurve;
    std::size_t style = 0;  // the group's, for its marks
    std::string text;
};

struct ReportFigureContent {
    std::string title;    // "Figure 3."
    std::string caption;  // beginning with the title
    FigureAxis x, y;
    bool groupAxis = false;           // x labels are the groups, not months; no vertical grid
    std::vector<CurveRun> hipCurves;  // every run of every hip, in input order
    std::vector<FigureGroup> groups;
    std::optional<double> threshold;  // the wear-rate flag's limit, across the whole plot
    std::vector<LegendEntry> legend;
    double capHalfWidth = 0;      // of an interval bar's caps, in x units
    double meanBarHalfWidth = 0;  // of the wear-rate plot's mean bar, in x units
};

// The time offset of group `index` of `groups` at its follow-ups, on a time axis `span` months
// wide: the groups sit side by side around the follow-up, their bars apart.
double groupTimeOffset(std::size_t index, std::size_t groups, double span);

ReportFigureContent figureContent(const StudyReport& report, const ReportFigure& figure,
                                  char decimalSeparator);

}  // namespace oskaplot
