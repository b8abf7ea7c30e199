/*
 * Turns a study report into figures in two stages. reportFigures fixes numbers, captions, axes and
 * the split of the groups into parts; figureContent later fills one such part with curves, dots,
 * means, intervals and legend. The axes are computed once per figure over the whole report, before
 * the split, so that the parts can be compared by eye. Since a ReportFigure refers to groups by
 * index, it must be filled from the report it was made for. Clipping to the time axis goes through
 * partsWithin, for hip curves and model curves alike.
 */
#include "core/report/report_figure_content.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/data/print_form.h"
#include "core/report/report_texts.h"

namespace oskaplot {

namespace {

constexpr double kGroupOffsetShare = 0.012;  // of the time axis, between neighbouring groups
constexpr double kCapShareOfTime = 0.004;    // an interval cap's half width, of the time axis
constexpr double kCapShareOfStep = 0.4;      // at most, of the distance between two groups
constexpr double kWearCapHalfWidth = 0.04;   // in groups
// The offsets keep dots and means of a group apart: around a group at 1 the dots span 0.76 to
// 0.94, the mean bar 1.13 to 1.31, and the next group's dots start at 1.76.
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
    // Needs a measure name that is not empty.
    name.front() = static_cast<char>(std::toupper(name.front()));
    return name + " [" + measureUnit(measure) +
           "] over the time since the first radiograph: every hip's analysed curve relative "
           "to its baseline (grey, up to the first step its diagram disconnects) and each "
           "group's mean at " +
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

// The hips of the figure's groups in input order, every hip once.
std::vector<std::size_t> hipsShown(const StudyReport& report, const ReportFigure& figure) {
    std::vector<std::size_t> hips;
    for (std::size_t g = figure.firstGroup; g < figure.firstGroup + figure.groupCount; ++g)
        hips.insert(hips.end(), report.groups[g].hips.begin(), report.groups[g].hips.end());
    // Sorting makes the drawing order that of the input, whatever the grouping. It removes no
    // duplicates, so the groups' hip lists must not share a hip.
    std::sort(hips.begin(), hips.end());
    return hips;
}

// The parts of a line through `points` (of increasing or any x) within `low` to `high`: each
// segment cut to the range, the points where it crosses an end interpolated by `between`; every
// part of two points or more.
template <class Point, class XOf, class Between>
std::vector<std::vector<Point>> partsWithin(const std::vector<Point>& points, double low,
                                            double high, XOf xOf, Between between) {
    std::vector<std::vector<Point>> parts;
    std::vector<Point> part;
    // A part of a single point cannot be drawn as a line and is dropped here.
    const auto close = [&] {
        if (part.size() >= 2) parts.push_back(part);
        part.clear();
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point &a = points[i], &b = points[i + 1];
        const double xa = xOf(a), xb = xOf(b);
        // The stretch of the segment within the range, as fractions of the way from a to b.
        double from = 0, to = 1;
        if (xa != xb) {
            // Taking the smaller and larger of the two crossings makes this work for falling x as
            // well. A segment from 10 to 20 in the range 0 to 15 crosses at -1 and 0.5, so it is
            // kept from 0 to 0.5.
            const double atLow = (low - xa) / (xb - xa), atHigh = (high - xa) / (xb - xa);
            from = std::max(0.0, std::min(atLow, atHigh));
            to = std::min(1.0, std::max(atLow, atHigh));
        } else if (xa < low || xa > high) {
            // A segment of constant x would divide by zero above, so it is kept whole or, outside
            // the range, marked as empty.
            from = 1, to = 0;
        }
        if (!(from < to)) {  // at most one point of the segment lies within
            close();
            continue;
        }
        if (from > 0) close();  // enters the range within the segment
        // Within a running part, a was already added as the end of the previous segment; adding it
        // again would double the point.
        if (part.empty()) part.push_back(from > 0 ? between(a, b, from) : a);
        part.push_back(to < 1 ? between(a, b, to) : b);
        // The line leaves the range here, so what comes back later must start a new part and not
        // be joined across the gap.
        if (to < 1) close();
    }
    close();
    return parts;
}

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// The time axis: from 0 over the follow-ups to the end of the last one's window, where its value
// may still be taken; without follow-ups, over the hips' curves.
ValueExtent timeExtent(const StudyReport& report, ReportMeasure measure) {
    ValueExtent time;
    time.include(0);
    for (const int months : report.followUpMonths) time.include(months);
    if (!report.followUpMonths.empty()) {
        const double last =
            *std::max_element(report.followUpMonths.begin(), report.followUpMonths.end());
        // A last follow-up at 60 months with a window of 10 percent ends the axis at 66, unless
        // the least window reaches further. Curves that run on beyond that are cut, not allowed to
        // stretch the axis.
        time.include(last + std::max(last * report.windowPercent / 100, kLeastWindowMonths));
        return time;
    }
    for (const ReportHip& hip : report.hips)
        for (const CurveRun& run : hip.curve(measure))
            for (const CurvePoint& point : run) time.include(point.months);
    return time;
}

// A model's curve of one group within the time axis.
FigureModelCurve modelCurveWithin(const GroupModelCurve& source, const FigureAxis& time) {
    FigureModelCurve curve;
    std::vector<FigurePoint> mean;
    // Starts with one open band. A point without an interval closes it by opening another, but not
    // when the current one is still empty, so a run of such points adds a single band.
    std::vector<std::vector<FigureBandPoint>> bands(1);
    for (const ModelCurvePoint& point : source.points) {
        mean.push_back({point.months, point.mean});
        if (point.band)
            bands.back().push_back({point.months, point.band->lower, point.band->upper});
        else if (!bands.back().empty())
            bands.emplace_back();
    }
    const auto meanX = [](const FigurePoint& p) { return p.x; };
    const auto meanBetween = [](const FigurePoint& a, const FigurePoint& b, double t) {
        return FigurePoint{lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
    };
    const auto bandX = [](const FigureBandPoint& p) { return p.x; };
    const auto bandBetween = [](const FigureBandPoint& a, const FigureBandPoint& b, double t) {
        return FigureBandPoint{lerp(a.x, b.x, t), lerp(a.lower, b.lower, t),
                               lerp(a.upper, b.upper, t)};
    };
    curve.mean = partsWithin(mean, time.low, time.high, meanX, meanBetween);
    // Bands left empty or with a single point yield no part, so they need no check here.
    for (const std::vector<FigureBandPoint>& band : bands)
        for (auto& part : partsWithin(band, time.low, time.high, bandX, bandBetween))
            curve.bands.push_back(std::move(part));
    return curve;
}

void includeModel(const FigureModelCurve& curve, ValueExtent& value) {
    for (const std::vector<FigurePoint>& part : curve.mean)
        for (const FigurePoint& point : part) value.include(point.y);
    for (const std::vector<FigureBandPoint>& band : curve.bands)
        for (const FigureBandPoint& point : band) {
            value.include(point.lower);
            value.include(point.upper);
        }
}

// The axes of a measure over every hip and group of the report, for all its parts.
void measureAxes(const StudyReport& report, ReportMeasure measure, char separator,
                 ReportFigure& figure) {
    // The time axis comes first because the value range below takes in just the parts of the
    // curves that lie within it; a peak after the axis ends must not flatten the figure.
    figure.x = valueAxis("time since the first radiograph [months]", timeExtent(report, measure),
                         separator);
    ValueExtent value, means;
    // Zero, the baseline's value, stays in view on both axes.
    value.include(0);
    means.include(0);
    for (const ReportHip& hip : report.hips)
        for (const CurveRun& run : hip.curve(measure))
            for (const CurveRun& part : runsWithin(run, figure.x.low, figure.x.high))
                for (const CurvePoint& point : part) value.include(point.value);
    for (const GroupReport& group : report.groups)
        for (std::size_t f = 0; f < report.followUpMonths.size(); ++f) {
            const SampleStatistics& s = group.at(measure, f);
            // Means and intervals widen both ranges, the hips' curves the first one alone, so the
            // second can be much narrower.
            for (ValueExtent* extent : {&value, &means}) {
                if (s.mean) extent->include(*s.mean);
                if (s.meanInterval95) {
                    extent->include(s.meanInterval95->lower);
                    extent->include(s.meanInterval95->upper);
                }
            }
        }
    // The model curves are stored per measure, indexed by the measure's enum value.
    for (const GroupModelCurve& model : report.modelCurves[static_cast<std::size_t>(measure)]) {
        const FigureModelCurve curve = modelCurveWithin(model, figure.x);
        includeModel(curve, value);
        includeModel(curve, means);
    }
    const std::string unit = " [" + measureUnit(measure) + "]";
    figure.y = valueAxis(measureName(measure) + unit, value, separator);
    FigureAxis meansAxis = valueAxis("mean" + unit, means, separator);
    // The separate axis for the means is kept only if it is clearly narrower than the full one, as
    // set by kMeansPanelShare; otherwise meansY stays empty.
    if (meansAxis.high - meansAxis.low < kMeansPanelShare * (figure.y.high - figure.y.low))
        figure.meansY = std::move(meansAxis);
}

ReportFigureContent measureFigure(const StudyReport& report, const ReportFigure& figure) {
    // The figure must have a measure; figureContent tests this before it calls.
    const ReportMeasure measure = *figure.measure;
    ReportFigureContent content;
    content.x = figure.x;
    content.y = figure.y;
    content.meansY = figure.meansY;
    for (const std::size_t h : hipsShown(report, figure))
        for (const CurveRun& run : report.hips[h].curve(measure))
            for (CurveRun& part : runsWithin(run, content.x.low, content.x.high))
                content.hipCurves.push_back(std::move(part));
    const double span = content.x.high - content.x.low;
    if (!content.hipCurves.empty()) content.legend.push_back({LegendMark::HipCurve, 0, "each hip"});
    // Per follow-up, the room its neighbours leave, and the half width of caps that keep the
    // bars of neighbouring groups apart however close they sit.
    const std::size_t n = figure.groupCount;
    std::vector<double> gaps, caps;
    for (std::size_t f = 0; f < report.followUpMonths.size(); ++f) {
        gaps.push_back(followUpGapAt(report.followUpMonths, f, content.x));
        // The distance between two neighbouring groups at this follow-up. A single group has no
        // neighbour and takes the usual distance.
        const double step =
            n > 1 ? groupTimeOffset(1, n, span, gaps[f]) - groupTimeOffset(0, n, span, gaps[f])
                  : span * kGroupOffsetShare;
        // Two facing caps fill at most 0.8 of the step, so they cannot touch. On a span of 66
        // months the cap is 0.264 wide on its side, and shrinks once the step falls below 0.66.
        caps.push_back(std::min(span * kCapShareOfTime, step * kCapShareOfStep));
    }

    // The style is the group's place within this part, so it starts at 0 again in the next part
    // and sets the group's offset as well.
    for (std::size_t style = 0; style < figure.groupCount; ++style) {
        const GroupReport& source = report.groups[figure.firstGroup + style];
        FigureGroup group{source.name, style, {}, {}, {}, {}, {}, {}};
        bool joined = false;
        for (std::size_t f = 0; f < report.followUpMonths.size(); ++f) {
            const SampleStatistics& s = source.at(measure, f);
            const double months =
                report.followUpMonths[f] + groupTimeOffset(style, n, span, gaps[f]);
            // Comes before the test for a mean, so that a follow-up without values still shows its
            // n of 0.
            group.sampleSizes.push_back({months, std::to_string(s.n)});
            if (!s.mean) {
                joined = false;  // no mean here: the joining line breaks
                continue;
            }
            // A mean without an interval is still drawn, just without a bar.
            if (s.meanInterval95) group.intervals.push_back({months, *s.meanInterval95, caps[f]});
            // Begins a new line at the first mean and after a gap, so that no line bridges a
            // follow-up without a mean.
            if (!joined) group.meanLines.emplace_back();
            joined = true;
            group.meanLines.back().push_back({months, *s.mean});
            group.means.push_back({months, *s.mean});
        }
        content.legend.push_back({LegendMark::GroupMean, style, source.name + ": mean, 95 % CI"});
        content.groups.push_back(std::move(group));
    }
    bool modelled = false;
    for (const GroupModelCurve& model : report.modelCurves[static_cast<std::size_t>(measure)]) {
        // The model's group counts over the whole report, content.groups from the part's first
        // group, hence this test and the subtraction below. The loop must run after the groups
        // have been filled in.
        if (model.group < figure.firstGroup || model.group >= figure.firstGroup + figure.groupCount)
            continue;
        FigureModelCurve curve = modelCurveWithin(model, content.x);
        // A model with nothing to draw within the axis must not bring about a legend entry.
        if (curve.mean.empty() && curve.bands.empty()) continue;
        content.groups[model.group - figure.firstGroup].model = std::move(curve);
        modelled = true;
    }
    if (modelled) content.legend.push_back({LegendMark::ModelCurve, 0, "model mean (95 % band)"});
    return content;
}

// Dots of one group side by side in a narrow band, in input order.
double dotPosition(std::size_t group, std::size_t index) {
    // Columns run from -2 to 2 and start over after five dots. In the first group, index 0 sits at
    // 0.76, index 4 at 0.94 and index 5 at 0.76 again; dots of one column are told apart by their
    // rate.
    const int column = static_cast<int>(index % kDotColumns) - kDotColumns / 2;
    return static_cast<double>(group + 1) - 0.15 + column * kDotSpacing;
}

void wearRateAxis(const StudyReport& report, char separator, ReportFigure& figure) {
    ValueExtent value;
    value.include(0);
    // Keeps the dashed threshold line on the axis even if the rates lie far below it.
    value.include(report.thresholds.wearRate);
    // Goes over the hips and groups of the whole report, not of one part, so that the parts share
    // this axis.
    for (const ReportHip& hip : report.hips)
        if (hip.summary.wearRate) value.include(*hip.summary.wearRate);
    for (const GroupReport& group : report.groups)
        if (group.wearRate.meanInterval95) {
            value.include(group.wearRate.meanInterval95->lower);
            value.include(group.wearRate.meanInterval95->upper);
        }
    figure.y = valueAxis("wear rate [mm/year]", value, separator);
}

ReportFigureContent wearRateFigure(const StudyReport& report, const ReportFigure& figure,
                                   char separator) {
    ReportFigureContent content;
    content.groupAxis = true;
    content.x.title = "group";
    content.x.low = 0.5;
    // Groups sit at 1, 2 and so on with half a unit of room on either side; three groups give 0.5
    // to 3.5. The minimum of one keeps the axis from having no width when there are no groups.
    content.x.high = static_cast<double>(std::max<std::size_t>(figure.groupCount, 1)) + 0.5;
    content.y = figure.y;
    content.meanBarHalfWidth = kWearMeanHalfWidth;
    content.threshold = report.thresholds.wearRate;

    for (std::size_t style = 0; style < figure.groupCount; ++style) {
        const GroupReport& source = report.groups[figure.firstGroup + style];
        FigureGroup group{source.name, style, {}, {}, {}, {}, {}, {}};
        const double centre = static_cast<double>(style + 1);
        content.x.ticks.push_back(
            {centre, source.name + " (n = " + std::to_string(source.wearRate.n) + ")"});
        std::size_t index = 0;
        for (const std::size_t h : source.hips)
            if (const auto rate = report.hips[h].summary.wearRate)
                group.hipDots.push_back({dotPosition(style, index++), *rate});
        if (source.wearRate.mean)
            group.means.push_back({centre + kWearMeanOffset, *source.wearRate.mean});
        if (source.wearRate.meanInterval95)
            group.intervals.push_back(
                {centre + kWearMeanOffset, *source.wearRate.meanInterval95, kWearCapHalfWidth});
        content.legend.push_back(
            {LegendMark::GroupDots, style, source.name + ": hips, mean, 95 % CI"});
        content.groups.push_back(std::move(group));
    }
    content.legend.push_back(
        {LegendMark::Threshold, 0,
         "flag threshold " + singleText(report.thresholds.wearRate, separator) + " mm/year"});
    return content;
}

// "Figure 3." or "Figure 3 (part 2 of 4)."
std::string titleOf(int number, int part, int parts) {
    std::string title = "Figure " + std::to_string(number);
    if (parts > 1) title += " (part " + std::to_string(part) + " of " + std::to_string(parts) + ")";
    return title + ".";
}

// "Groups 7 to 12 of 20. " for a part of a figure.
std::string partText(const ReportFigure& figure, std::size_t groups) {
    // A figure in one part shows the whole group list and needs no such note.
    if (figure.parts == 1) return {};
    const std::size_t last = figure.firstGroup + figure.groupCount;
    const std::string which =
        figure.groupCount == 1
            ? "Group " + std::to_string(last)
            : "Groups " + std::to_string(figure.firstGroup + 1) + " to " + std::to_string(last);
    return which + " of " + std::to_string(groups) + ", in the order of the group list. ";
}

// The parts of one figure, each with its groups, numbers and caption.
void appendParts(std::vector<ReportFigure>& figures, ReportFigure figure, std::size_t groups,
                 const std::string& text) {
    // Rounds up, and gives one part even without groups, so that the figure and its number still
    // appear. If six groups fit a figure, 20 groups make (20 + 5) / 6 = 4 parts, the last with two
    // groups.
    const std::size_t parts =
        std::max<std::size_t>(1, (groups + kGroupsPerFigure - 1) / kGroupsPerFigure);
    figure.parts = static_cast<int>(parts);
    for (std::size_t p = 0; p < parts; ++p) {
        figure.part = static_cast<int>(p + 1);
        figure.firstGroup = p * kGroupsPerFigure;
        figure.groupCount = std::min(kGroupsPerFigure, groups - figure.firstGroup);
        // The caption reads the part, first group and group count, so it is built after they are
        // set. The figure is a copy of the caller's and is overwritten part by part.
        figure.caption = titleOf(figure.number, figure.part, figure.parts) + " " +
                         partText(figure, groups) + text;
        figures.push_back(figure);
    }
}

}  // namespace

std::vector<ReportFigure> reportFigures(const StudyReport& report,
                                        const std::string& analysisSettings,
                                        char decimalSeparator) {
    const std::string settings = " Analysis: " + analysisSettings + ".";
    const std::size_t groups = report.groups.size();
    std::vector<ReportFigure> figures;
    int number = 1;
    for (const ReportMeasure measure : kReportMeasures) {
        ReportFigure figure;
        // Numbers count figures, not parts: the parts of a figure share its number.
        figure.number = number++;
        figure.measure = measure;
        figure.fileTag = tagOf(measureName(measure));
        // Must come before appendParts, which copies the axes into the parts.
        measureAxes(report, measure, decimalSeparator, figure);
        appendParts(figures, figure, groups, measureCaption(report, measure) + settings);
    }
    ReportFigure wear;
    wear.number = number;
    wear.fileTag = "wear-rate";
    wearRateAxis(report, decimalSeparator, wear);
    appendParts(figures, wear, groups, wearRateCaption(report, decimalSeparator) + settings);
    return figures;
}

std::vector<CurveRun> runsWithin(const CurveRun& run, double low, double high) {
    // Cuts a hip's curve to the time range, with interpolated points at the ends; a run that
    // leaves and comes back gives several runs.
    return partsWithin(
        run, low, high, [](const CurvePoint& p) { return p.months; },
        [](const CurvePoint& a, const CurvePoint& b, double t) {
            return CurvePoint{lerp(a.months, b.months, t), lerp(a.value, b.value, t)};
        });
}

double groupTimeOffset(std::size_t index, std::size_t groups, double span, double followUpGap) {
    if (groups < 2) return 0;
    // Centres the groups on the follow-up: four groups stand at -1.5, -0.5, 0.5 and 1.5 steps.
    const double centred = static_cast<double>(index) - (static_cast<double>(groups) - 1) / 2;
    // The step at which the outermost groups lie kGroupSpreadShareOfGap of the gap away from the
    // follow-up. It takes over from the usual step when many groups or close follow-ups leave
    // little room.
    const double widest =
        2 * kGroupSpreadShareOfGap * followUpGap / (static_cast<double>(groups) - 1);
    return centred * std::min(span * kGroupOffsetShare, widest);
}

double followUpGapAt(const std::vector<int>& followUpMonths, std::size_t followUp,
                     const FigureAxis& time) {
    const double months = followUpMonths[followUp];
    // The first and last follow-up have no neighbour on one side that spreads towards them, so
    // they may use twice the distance to the axis end. For follow-ups at 3, 12 and 24 months on an
    // axis from 0 to 27, the gaps are 6, 9 and 6.
    const double before =
        followUp > 0 ? months - followUpMonths[followUp - 1] : 2 * (months - time.low);
    const double after = followUp + 1 < followUpMonths.size()
                             ? followUpMonths[followUp + 1] - months
                             : 2 * (time.high - months);
    // The months are expected in increasing order and on the axis; a negative distance becomes 0,
    // which puts the groups on top of one another at the follow-up.
    return std::max(std::min(before, after), 0.0);
}

ReportFigureContent figureContent(const StudyReport& report, const ReportFigure& figure,
                                  char decimalSeparator) {
    // A figure without a measure is the wear rate's, the one figure that reportFigures leaves
    // without one.
    ReportFigureContent content = figure.measure ? measureFigure(report, figure)
                                                 : wearRateFigure(report, figure, decimalSeparator);
    content.title = titleOf(figure.number, figure.part, figure.parts);
    content.caption = figure.caption;
    return content;
}

}  // namespace oskaplot
