#include "core/report/report_figure_content.h"

#include <algorithm>
#include <cctype>

#include "core/data/print_form.h"
#include "core/report/report_texts.h"

namespace oskaplot {

namespace {

constexpr double kGroupOffsetShare = 0.018;  // of the time axis, between neighbouring groups
constexpr double kCapShareOfTime = 0.004;    // an interval cap's half width, of the time axis
constexpr double kWearCapHalfWidth = 0.04;   // in groups
constexpr double kWearMeanOffset = 0.22;     // the mean bar right of the group's dots
constexpr double kWearMeanHalfWidth = 0.09;
constexpr int kDotColumns = 5;
constexpr double kDotSpacing = 0.045;

std::string tagOf(const std::string& name) {
    std::string tag;
    for (const char c : name) tag += c == ' ' ? '-' : static_cast<char>(std::tolower(c));
    return tag;
}

std::string measureCaption(const StudyReport& report, ReportMeasure measure) {
    std::string name = measureName(measure);
    name.front() = static_cast<char>(std::toupper(name.front()));
    return name + " [" + kMeasureUnit +
           "] over the time since the first radiograph: every hip's analysed curve (grey, "
           "broken where its diagram is disconnected) and each group's mean at " +
           followUpsText(report.followUpMonths) +
           " with its 95 % confidence interval (Student t), the groups set side by side around "
           "each follow-up; beneath the axis n, the hips with a value, per group in its colour.";
}

std::string wearRateCaption(const StudyReport& report, char separator) {
    return "Wear rate [mm/year] of every hip (the least-squares slope of the wear magnitude "
           "after the first three months) per group, with the group's mean (bar) and its 95 % "
           "confidence interval (Student t); dashed: the flag threshold of " +
           singleText(report.thresholds.wearRate, separator) + " mm/year.";
}

std::string titleOf(const ReportFigure& figure) {
    return "Figure " + std::to_string(figure.number) + ".";
}

ReportFigureContent measureFigure(const StudyReport& report, ReportMeasure measure,
                                  char separator) {
    ReportFigureContent content;
    ValueExtent time, value;
    time.include(0);
    value.include(0);
    for (const int months : report.followUpMonths) time.include(months);
    for (const ReportHip& hip : report.hips)
        for (const CurveRun& run : hip.curve(measure)) {
            for (const CurvePoint& point : run) {
                time.include(point.months);
                value.include(point.value);
            }
            content.hipCurves.push_back(run);
        }
    for (const GroupReport& group : report.groups)
        for (std::size_t f = 0; f < report.followUpMonths.size(); ++f) {
            const SampleStatistics& s = group.at(measure, f);
            if (s.mean) value.include(*s.mean);
            if (s.meanInterval95) {
                value.include(s.meanInterval95->lower);
                value.include(s.meanInterval95->upper);
            }
        }
    content.x = valueAxis("time since the first radiograph [months]", time, separator);
    content.y = valueAxis(measureName(measure) + " [" + kMeasureUnit + "]", value, separator);
    const double span = content.x.high - content.x.low;
    content.capHalfWidth = span * kCapShareOfTime;
    if (!content.hipCurves.empty()) content.legend.push_back({LegendMark::HipCurve, 0, "each hip"});

    for (std::size_t g = 0; g < report.groups.size(); ++g) {
        const GroupReport& source = report.groups[g];
        FigureGroup group{source.name, g, {}, {}, {}, {}, {}};
        const double offset = groupTimeOffset(g, report.groups.size(), span);
        bool joined = false;
        for (std::size_t f = 0; f < report.followUpMonths.size(); ++f) {
            const SampleStatistics& s = source.at(measure, f);
            const double months = report.followUpMonths[f] + offset;
            group.sampleSizes.push_back({months, std::to_string(s.n)});
            if (!s.mean) {
                joined = false;  // no mean here: the joining line breaks
                continue;
            }
            if (s.meanInterval95) group.intervals.push_back({months, *s.meanInterval95});
            if (!joined) group.meanLines.emplace_back();
            joined = true;
            group.meanLines.back().push_back({months, *s.mean});
            group.means.push_back({months, *s.mean});
        }
        content.legend.push_back({LegendMark::GroupMean, g, source.name + ": mean, 95 % CI"});
        content.groups.push_back(std::move(group));
    }
    return content;
}

// Dots of one group side by side in a narrow band, in input order.
double dotPosition(std::size_t group, std::size_t index) {
    const int column = static_cast<int>(index % kDotColumns) - kDotColumns / 2;
    return static_cast<double>(group + 1) - 0.15 + column * kDotSpacing;
}

ReportFigureContent wearRateFigure(const StudyReport& report, char separator) {
    ReportFigureContent content;
    ValueExtent value;
    value.include(0);
    value.include(report.thresholds.wearRate);
    for (const ReportHip& hip : report.hips)
        if (hip.summary.wearRate) value.include(*hip.summary.wearRate);
    for (const GroupReport& group : report.groups)
        if (group.wearRate.meanInterval95) {
            value.include(group.wearRate.meanInterval95->lower);
            value.include(group.wearRate.meanInterval95->upper);
        }
    content.groupAxis = true;
    content.x.title = "group";
    content.x.low = 0.5;
    content.x.high = static_cast<double>(std::max<std::size_t>(report.groups.size(), 1)) + 0.5;
    content.y = valueAxis("wear rate [mm/year]", value, separator);
    content.capHalfWidth = kWearCapHalfWidth;
    content.meanBarHalfWidth = kWearMeanHalfWidth;
    content.threshold = report.thresholds.wearRate;

    for (std::size_t g = 0; g < report.groups.size(); ++g) {
        const GroupReport& source = report.groups[g];
        FigureGroup group{source.name, g, {}, {}, {}, {}, {}};
        const double centre = static_cast<double>(g + 1);
        content.x.ticks.push_back(
            {centre, source.name + " (n = " + std::to_string(source.wearRate.n) + ")"});
        std::size_t index = 0;
        for (const std::size_t h : source.hips)
            if (const auto rate = report.hips[h].summary.wearRate)
                group.hipDots.push_back({dotPosition(g, index++), *rate});
        if (source.wearRate.mean)
            group.means.push_back({centre + kWearMeanOffset, *source.wearRate.mean});
        if (source.wearRate.meanInterval95)
            group.intervals.push_back({centre + kWearMeanOffset, *source.wearRate.meanInterval95});
        content.legend.push_back({LegendMark::GroupDots, g, source.name + ": hips, mean, 95 % CI"});
        content.groups.push_back(std::move(group));
    }
    content.legend.push_back(
        {LegendMark::Threshold, 0,
         "flag threshold " + singleText(report.thresholds.wearRate, separator) + " mm/year"});
    return content;
}

}  // namespace

std::vector<ReportFigure> reportFigures(const StudyReport& report,
                                        const std::string& analysisSettings,
                                        char decimalSeparator) {
    const std::string settings = " Analysis: " + analysisSettings + ".";
    std::vector<ReportFigure> figures;
    int number = 1;
    for (const ReportMeasure measure : kReportMeasures) {
        figures.push_back(
            {number, measure,
             "Figure " + std::to_string(number) + ". " + measureCaption(report, measure) + settings,
             tagOf(measureName(measure))});
        ++number;
    }
    figures.push_back({number, std::nullopt,
                       "Figure " + std::to_string(number) + ". " +
                           wearRateCaption(report, decimalSeparator) + settings,
                       "wear-rate"});
    return figures;
}

double groupTimeOffset(std::size_t index, std::size_t groups, double span) {
    const double centred = static_cast<double>(index) - (static_cast<double>(groups) - 1) / 2;
    return centred * span * kGroupOffsetShare;
}

ReportFigureContent figureContent(const StudyReport& report, const ReportFigure& figure,
                                  char decimalSeparator) {
    ReportFigureContent content = figure.measure
                                      ? measureFigure(report, *figure.measure, decimalSeparator)
                                      : wearRateFigure(report, decimalSeparator);
    content.title = titleOf(figure);
    content.caption = figure.caption;
    return content;
}

}  // namespace oskaplot
