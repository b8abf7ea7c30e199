/*
 * Fits the mixed models of a study, series by series, and prepares the growth model's curves for
 * drawing. fitStudyModels decides whether to fit at all, then has fitSeries flatten the report
 * into long-format values and run the MMRM, followed by the growth model if that was chosen. Both
 * value lists identify a hip by its index in report.hips and a group by its index in
 * report.groups. A stop at any point discards the series already fitted. modelCurvesOf works
 * afterwards on the finished StudyModels.
 */
#include "core/report/mixed_model_report.h"

#include <algorithm>
#include <limits>

#include "core/report/study_report.h"

namespace oskaplot {

namespace {

constexpr int kCurveSteps = 60;  // of the figures' mean curves over the values' months

// Turns a measure into a position in the arrays held per measure, so its enum value must be below
// their size.
std::size_t index(ReportMeasure measure) {
    return static_cast<std::size_t>(measure);
}

// The figures' grid over the months of the values, and the follow-ups themselves, so that the
// model's means at the follow-ups can be given too.
std::vector<double> curveMonths(const std::vector<GrowthValue>& values,
                                const std::vector<int>& followUpMonths) {
    // Starting from plus and minus infinity lets the first value set both ends.
    double earliest = std::numeric_limits<double>::infinity(), latest = -earliest;
    for (const GrowthValue& v : values) {
        earliest = std::min(earliest, v.months);
        latest = std::max(latest, v.months);
    }
    std::vector<double> months(followUpMonths.begin(), followUpMonths.end());
    // Both ends are included, which makes 61 points: values from 3 to 63 months give one point per
    // month. Without values the ends are still infinite, so no grid is added.
    for (int i = 0; i <= kCurveSteps && !values.empty(); ++i)
        months.push_back(earliest + (latest - earliest) * i / kCurveSteps);
    std::sort(months.begin(), months.end());
    // std::unique drops only neighbouring duplicates, hence the sort before it. A grid point that
    // falls exactly on a follow-up is kept once.
    months.erase(std::unique(months.begin(), months.end()), months.end());
    return months;
}

SeriesModels fitSeries(const StudyReport& report, ReportMeasure measure, ModelChoice choice,
                       const StopCheck& stopped) {
    SeriesModels models;
    models.measure = measure;
    const int groups = static_cast<int>(report.groups.size());
    models.mmrm = fitMmrm(mmrmValues(report, measure), groups,
                          static_cast<int>(report.followUpMonths.size()), stopped);
    // After a stopped MMRM the growth model is not started; fitStudyModels reads the stopped flag
    // from the result.
    if (choice != ModelChoice::All || models.mmrm->stopped) return models;
    const std::vector<GrowthValue> values = growthValues(report, measure);
    GrowthModelOptions options;
    options.curveMonths = curveMonths(values, report.followUpMonths);
    options.stopped = stopped;
    models.growth = fitGrowthModel(values, groups, options);
    return models;
}

}  // namespace

const char* modelChoiceName(ModelChoice choice) {
    switch (choice) {
        case ModelChoice::None:
            return "none";
        case ModelChoice::Mmrm:
            return "mmrm";
        case ModelChoice::All:
            return "all";
    }
    return "";
}

std::optional<ModelChoice> modelChoiceFrom(std::string_view name) {
    // Compares with modelChoiceName, so that the two directions cannot drift apart. The match is
    // exact, upper and lower case included; other text gives no choice.
    for (const ModelChoice choice : {ModelChoice::None, ModelChoice::Mmrm, ModelChoice::All})
        if (name == modelChoiceName(choice)) return choice;
    return std::nullopt;
}

std::vector<MmrmValue> mmrmValues(const StudyReport& report, ReportMeasure measure) {
    std::vector<MmrmValue> values;
    for (std::size_t g = 0; g < report.groups.size(); ++g)
        for (const std::size_t h : report.groups[g].hips)
            for (std::size_t f = 0; f < report.followUpMonths.size(); ++f)
                if (const auto v = report.hips[h].valueAt(measure, f))
                    values.push_back({static_cast<int>(h), static_cast<int>(g), static_cast<int>(f),
                                      static_cast<double>(*v)});
    return values;
}

std::vector<GrowthValue> growthValues(const StudyReport& report, ReportMeasure measure) {
    std::vector<GrowthValue> values;
    for (std::size_t g = 0; g < report.groups.size(); ++g)
        for (const std::size_t h : report.groups[g].hips)
            for (const CurvePoint& point : report.hips[h].modelPoints[index(measure)])
                values.push_back(
                    {static_cast<int>(h), static_cast<int>(g), point.months, point.value});
    return values;
}

StudyModels fitStudyModels(const StudyReport& report, ModelChoice choice,
                           const StopCheck& stopped) {
    StudyModels models;
    models.choice = choice;
    if (choice == ModelChoice::None) return models;
    if (report.groups.empty()) {
        models.notFitted = "No hip was analysed: no model is fitted.";
        return models;
    }
    // Exactly kMostModelGroups groups are still fitted.
    if (report.groups.size() > kMostModelGroups) {
        models.notFitted = "The mixed models are fitted for at most " +
                           std::to_string(kMostModelGroups) + " groups; this study has " +
                           std::to_string(report.groups.size()) + ".";
        return models;
    }
    for (const ReportMeasure measure : kModelSeries) {
        // A fit without a search (too few values) does not ask: ask before each series too.
        const bool stop = stopRequested(stopped);
        SeriesModels series = stop ? SeriesModels{} : fitSeries(report, measure, choice, stopped);
        if (stop || (series.mmrm && series.mmrm->stopped) ||
            (series.growth && series.growth->stopped)) {
            models.notFitted = "Stopped before the models were fitted.";
            // Dropping the finished series too keeps a partial set of models out of the report.
            models.series.clear();
            models.stopped = true;
            return models;
        }
        models.series.push_back(std::move(series));
    }
    return models;
}

std::array<std::vector<GroupModelCurve>, kReportMeasures.size()> modelCurvesOf(
    const StudyModels& models) {
    std::array<std::vector<GroupModelCurve>, kReportMeasures.size()> curves;
    for (const SeriesModels& series : models.series) {
        // A singular fit is drawn like a converged one; a measure with any other status, or
        // without a growth model, keeps an empty list.
        if (!series.growth || (series.growth->status != FitStatus::Converged &&
                               series.growth->status != FitStatus::Singular))
            continue;
        std::vector<GroupModelCurve>& groups = curves[index(series.measure)];
        for (const GrowthCurvePoint& point : series.growth->curve) {
            const auto group = static_cast<std::size_t>(point.group);
            // A new curve begins whenever the group changes, so the points of one group must
            // follow each other: groups 0, 0, 1 give two curves, but 0, 1, 0 would give three.
            if (groups.empty() || groups.back().group != group) groups.push_back({group, {}});
            groups.back().points.push_back(
                {point.months, point.mean.estimate, point.mean.interval95});
        }
    }
    return curves;
}

}  // namespace oskaplot
