/*
 * Turns one evaluated hip into what a study report needs of it: follow-up values, drawn curves,
 * measured points for the models and facts on quality. reportHip is the way in and fills a
 * ReportHip, calling measureCurve and measuredPoints for each measure. Both pick their series
 * through seriesOf and take values relative to the baseline of the series. nonFiniteValueOf then
 * goes through the finished hip and names the first number that is not finite, while valueAt and
 * curve read the stored results back by measure.
 */
#include "core/report/report_hip.h"

#include <cmath>

#include "core/report/threshold_zones.h"

namespace oskaplot {

namespace {

// The mean month of a 365-day year, about 30.42 days: a timeDays of 730 becomes 24 months.
constexpr double kDaysPerMonth = 365.0 / 12.0;

// The series a measure is drawn from: X alone, Y alone, or both for a total.
struct MeasureSeries {
    const SeriesAnalysis* x = nullptr;
    const SeriesAnalysis* y = nullptr;
};

// Which slots are filled decides how the value is formed: two series give the length of their
// combined change, one alone gives its signed change. The angles take the y slot merely as a
// single series. The pointers refer into data, which has to outlive the result.
MeasureSeries seriesOf(const Evaluation& data, ReportMeasure measure) {
    switch (measure) {
        case ReportMeasure::HeadX:
            return {&data.analysis.headX, nullptr};
        case ReportMeasure::HeadY:
            return {nullptr, &data.analysis.headY};
        case ReportMeasure::HeadTotal:
            return {&data.analysis.headX, &data.analysis.headY};
        case ReportMeasure::CupX:
            return {&data.analysis.cupX, nullptr};
        case ReportMeasure::CupY:
            return {nullptr, &data.analysis.cupY};
        case ReportMeasure::CupTotal:
            return {&data.analysis.cupX, &data.analysis.cupY};
        case ReportMeasure::WearMagnitude:
            return {&data.analysis.wearX, &data.analysis.wearY};
        case ReportMeasure::InclinationChange:
            return {nullptr, &data.analysis.inclination};
        case ReportMeasure::AnteversionChange:
            return {nullptr, &data.analysis.anteversion};
    }
    return {};
}

// disconnected[k] belongs to the step from radiograph k to k + 1. A series the measure does not
// use counts as linked, so it cannot break the curve of the other.
bool linked(const SeriesAnalysis* series, int k) {
    return series == nullptr || series->disconnected[k] == 0;
}

// A radiograph that ends a drawn step of the series.
bool onLine(const SeriesAnalysis* series, int k, int n) {
    // An unused series sets no condition. Otherwise a connected step on either side is enough; the
    // tests on k keep the first and last radiograph from asking for a step that does not exist.
    if (series == nullptr) return true;
    return (k > 1 && series->disconnected[k - 1] == 0) || (k < n && series->disconnected[k] == 0);
}

bool joined(const Evaluation& data, const SeriesAnalysis* series, int k) {
    return series == nullptr || joinedToBaseline(data, *series, k);
}

// Only called for radiographs joined to the baseline, so the series has one.
double relative(const Evaluation& data, const SeriesAnalysis& series, int k) {
    const int baseline = baselineOf(data, series).value_or(1);
    return static_cast<double>(series.value[k]) - static_cast<double>(series.value[baseline]);
}

}  // namespace

std::string measureName(ReportMeasure measure) {
    switch (measure) {
        case ReportMeasure::HeadX:
            return "head X";
        case ReportMeasure::HeadY:
            return "head Y";
        case ReportMeasure::HeadTotal:
            return "head total";
        case ReportMeasure::CupX:
            return "cup X";
        case ReportMeasure::CupY:
            return "cup Y";
        case ReportMeasure::CupTotal:
            return "cup total";
        case ReportMeasure::WearMagnitude:
            return "wear magnitude";
        case ReportMeasure::InclinationChange:
            return "inclination change";
        case ReportMeasure::AnteversionChange:
            return "anteversion change";
    }
    return {};
}

std::string measureUnit(ReportMeasure measure) {
    const bool angle =
        measure == ReportMeasure::InclinationChange || measure == ReportMeasure::AnteversionChange;
    return angle ? "\u00b0" : "mm";
}

// Walks the radiographs, numbered from 1, and gathers neighbours into a run until one fails a test
// or the step after it is broken in either series. If radiographs 1 to 5 are joined to the
// baseline except 4 and 5, and step 3 to 4 is disconnected, the result is one run of points 1 to
// 3. Exclusion is not tested here, unlike in measuredPoints.
MeasureCurve measureCurve(const Evaluation& data, ReportMeasure measure) {
    const MeasureSeries series = seriesOf(data, measure);
    const int n = data.file.radiographCount;
    MeasureCurve curve;
    CurveRun run;
    const auto endRun = [&] {
        // A single point draws no line. In a total it can arise when X is connected only before a
        // radiograph and Y only after it: both pass onLine, yet neither step is linked in both.
        // The clear also makes the moved-from vector ready for the next run.
        if (run.size() >= 2) curve.push_back(std::move(run));
        run.clear();
    };
    for (int k = 1; k <= n; ++k) {
        if (!onLine(series.x, k, n) || !onLine(series.y, k, n) || !joined(data, series.x, k) ||
            !joined(data, series.y, k)) {
            endRun();
            continue;
        }
        const double x = series.x ? relative(data, *series.x, k) : 0;
        const double y = series.y ? relative(data, *series.y, k) : 0;
        // Changes of 3 in X and 4 in Y give a total of 5. A total has no sign, whereas a single
        // series keeps its direction.
        const double value = series.x && series.y ? std::hypot(x, y) : series.x ? x : y;
        run.push_back({data.file.timeDays[k] / kDaysPerMonth, value});
        // Tested after the point is added, because radiograph k still ends the line that leads up
        // to it.
        if (k < n && !(linked(series.x, k) && linked(series.y, k))) endRun();
    }
    endRun();
    return curve;
}

// These points stand alone: no drawn step to a neighbour is asked for, so a radiograph can count
// here and be in no curve.
std::vector<CurvePoint> measuredPoints(const Evaluation& data, ReportMeasure measure) {
    const MeasureSeries series = seriesOf(data, measure);
    const auto measured = [&data](const SeriesAnalysis* s, int k) {
        if (s == nullptr) return true;
        const auto baseline = baselineOf(data, *s);
        // The baseline is left out because its change is zero by definition. In a total each
        // series is held to its own baseline: with baselines 1 and 3, radiograph 4 is the first
        // that can count.
        return baseline && k > *baseline && s->excluded[k] == 0 && joinedToBaseline(data, *s, k);
    };
    std::vector<CurvePoint> points;
    for (int k = 1; k <= data.file.radiographCount; ++k) {
        if (!measured(series.x, k) || !measured(series.y, k)) continue;
        const double x = series.x ? relative(data, *series.x, k) : 0;
        const double y = series.y ? relative(data, *series.y, k) : 0;
        const double value = series.x && series.y ? std::hypot(x, y) : series.x ? x : y;
        points.push_back({data.file.timeDays[k] / kDaysPerMonth, value});
    }
    return points;
}

// The follow-up vectors get one entry per element of followUpMonths, in its order, which is what
// lets valueAt find them by index. The same window and rule go into each follow-up lookup, so the
// measures stay comparable.
ReportHip reportHip(const Evaluation& data, const std::string& fileName, const std::string& group,
                    const SummaryThresholds& thresholds, const std::vector<int>& followUpMonths,
                    double windowPercent, FollowUpRule rule) {
    ReportHip hip;
    hip.summary = summarizeHip(data, fileName, thresholds, followUpMonths, windowPercent, rule);
    hip.group = group;
    for (const int months : followUpMonths)
        hip.wearMagnitude.push_back(migrationAtMonths(data, data.analysis.wearX,
                                                      data.analysis.wearY, months, windowPercent,
                                                      rule)
                                        .total);
    for (const int months : followUpMonths) {
        hip.inclinationChange.push_back(
            followUpValue(data, data.analysis.inclination, months, windowPercent, rule));
        hip.anteversionChange.push_back(
            followUpValue(data, data.analysis.anteversion, months, windowPercent, rule));
    }
    for (const ReportMeasure measure : kReportMeasures)
        hip.curves[static_cast<std::size_t>(measure)] = measureCurve(data, measure);
    hip.cupYAt24Months =
        followUpValue(data, data.analysis.cupY, kProximalMigrationMonths, windowPercent, rule);
    hip.quality = hipQuality(data, followUpMonths, windowPercent);
    for (const ReportMeasure measure : kReportMeasures)
        hip.modelPoints[static_cast<std::size_t>(measure)] = measuredPoints(data, measure);
    return hip;
}

std::optional<std::string> nonFiniteValueOf(const ReportHip& hip,
                                            const std::vector<int>& followUpMonths) {
    // A missing value is acceptable; only one that is present and infinite or NaN counts as bad.
    const auto bad = [](std::optional<float> v) { return v && !std::isfinite(*v); };
    const std::string because = "the analysis gives a value that is not a finite number (";
    // The order settles which value is named: measure by measure, follow-ups before the curve,
    // then the wear rate and cup Y. A bad head X curve is therefore named before a bad head Y
    // follow-up.
    for (const ReportMeasure measure : kReportMeasures) {
        for (std::size_t f = 0; f < followUpMonths.size(); ++f)
            if (bad(hip.valueAt(measure, f)))
                return because + measureName(measure) + " at " + std::to_string(followUpMonths[f]) +
                       " months)";
        for (const CurveRun& run : hip.curve(measure))
            for (const CurvePoint& point : run)
                if (!std::isfinite(point.months) || !std::isfinite(point.value))
                    return because + "the curve of " + measureName(measure) + ")";
    }
    if (bad(hip.summary.wearRate)) return because + "wear rate)";
    if (bad(hip.cupYAt24Months.value))
        return because + "cup Y at " + std::to_string(kProximalMigrationMonths) + " months)";
    return std::nullopt;
}

std::optional<float> ReportHip::valueAt(ReportMeasure measure, std::size_t followUp) const {
    // An index beyond the stored follow-ups gives a default FollowUpMigration instead of reading
    // past the vector.
    const auto of = [followUp](const std::vector<FollowUpMigration>& body) {
        return followUp < body.size() ? body[followUp] : FollowUpMigration{};
    };
    switch (measure) {
        case ReportMeasure::HeadX:
            return of(summary.head).x;
        case ReportMeasure::HeadY:
            return of(summary.head).y;
        case ReportMeasure::HeadTotal:
            return of(summary.head).total;
        case ReportMeasure::CupX:
            return of(summary.cup).x;
        case ReportMeasure::CupY:
            return of(summary.cup).y;
        case ReportMeasure::CupTotal:
            return of(summary.cup).total;
        case ReportMeasure::WearMagnitude:
            return followUp < wearMagnitude.size() ? wearMagnitude[followUp] : std::nullopt;
        case ReportMeasure::InclinationChange:
            return followUp < inclinationChange.size() ? inclinationChange[followUp].value
                                                       : std::nullopt;
        case ReportMeasure::AnteversionChange:
            return followUp < anteversionChange.size() ? anteversionChange[followUp].value
                                                       : std::nullopt;
    }
    return std::nullopt;
}

// The enumerators serve as indices 0 to 8, so a new measure must also join kReportMeasures, which
// sets the size of the array. The reference is valid as long as the hip is.
const MeasureCurve& ReportHip::curve(ReportMeasure measure) const {
    return curves[static_cast<std::size_t>(measure)];
}

}  // namespace oskaplot
