// The figures of a study report as charts: per measure every hip's curve with the groups' means
// and 95 % confidence intervals at the follow-ups, and a dot plot of the wear rates per group.
// Qt Charts draws axes, ticks and the legend; the intervals are line series through the chart's
// own mapping, so everything stays vector on any paint device.
#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsScene>
#include <QScatterSeries>
#include <QSizeF>
#include <memory>
#include <optional>

#include "core/report/study_report.h"
#include "report/report_texts.h"

class QChart;

namespace oskaplot {

// The chart's own coordinate size; a page or an SVG scales it.
inline constexpr QSizeF kFigureChartSize{640, 420};

// The series' object names, so that what a chart shows can be found again.
inline constexpr const char* kHipCurveSeries = "hipCurve";            // one run of one hip's curve
inline constexpr const char* kGroupMeanSeries = "groupMean";          // a group's means (markers)
inline constexpr const char* kGroupMeanLineSeries = "groupMeanLine";  // the means joined
inline constexpr const char* kMeanIntervalSeries = "meanInterval";    // one interval's bar
inline constexpr const char* kWearRateSeries = "wearRates";           // a group's hips (dots)
inline constexpr const char* kThresholdSeries = "threshold";          // the wear-rate flag's limit
inline constexpr const char* kSampleSizeLabel = "sampleSize";         // an "n" under a follow-up

// The colour and marker of group `index`: distinct for the first six, then repeating.
QColor groupColour(std::size_t index);
QScatterSeries::MarkerShape groupMarker(std::size_t index);

// The time offset of group `index` of `groups` at its follow-ups, for a time axis `span` months
// wide: the groups sit side by side around the follow-up, their bars apart.
double groupTimeOffset(std::size_t index, std::size_t groups, double span);

// A chart in a scene of its own, laid out at kFigureChartSize. The scene owns the chart and the
// sample-size labels beneath it.
struct FigureChart {
    std::unique_ptr<QGraphicsScene> scene;
    QChart* chart = nullptr;
};

// `measure` empty: the wear-rate dot plot.
FigureChart figureChart(const StudyReport& report, std::optional<ReportMeasure> measure,
                        const ReportRendering& rendering);

// The fonts of figures and pages: one embedded family, sized in the chart's coordinates.
QFont reportFont(double pixelSize, bool bold = false);

}  // namespace oskaplot
