/*
 * Flattens a study report's fitted models into CSV text, one row per result. modelResultsText
 * writes the header and hands the series' models to appendMmrm and appendGrowth, which build a
 * ResultRow per quantity and append it through a ResultRows writer. The writer puts model and
 * series in front, so this prefix and the row's fields must stay in step with kModelResultsHeader.
 * What a fit did not give becomes an empty field beside the fit's status.
 */
#include "core/report/model_results_csv.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "core/report/mixed_model_tables.h"
#include "core/summary/long_export.h"

namespace oskaplot {

namespace {

// The fields of one row after model and series, in the header's order.
struct ResultRow {
    std::string quantity, group, months, term;
    std::optional<ModelEstimate> estimate, difference;
    std::optional<int> values, hips;
    std::string status;
};

std::string number(std::optional<double> value) {
    if (!value || !std::isfinite(*value)) return {};
    // The shortest form of a double takes at most 24 characters, so the buffer is large enough and
    // the error code needs no check. to_chars ignores the locale, which keeps the decimal point
    // from turning into the comma that splits fields.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, *value).ptr;
    return std::string(text, end);
}

std::string count(std::optional<int> value) {
    return value ? std::to_string(*value) : std::string();
}

// estimate, se, df, ci_lower, ci_upper, p
std::string estimateFields(const std::optional<ModelEstimate>& e) {
    // Five commas hold six empty fields, as many as a filled estimate writes; any other number
    // would shift the columns after it.
    if (!e) return ",,,,,";
    const auto interval = e->interval95;
    return number(e->estimate) + "," + number(e->standardError) + "," +
           number(e->degreesOfFreedom) + "," +
           number(interval ? std::optional(interval->lower) : std::nullopt) + "," +
           number(interval ? std::optional(interval->upper) : std::nullopt) + "," +
           number(e->pValue);
}

// A number without a standard error (a variance, a log-likelihood), in the estimate's field.
ModelEstimate value(double v) {
    ModelEstimate e;
    e.estimate = v;
    e.standardError = std::nan("");  // written as an empty field
    return e;
}

// Appends to a text the caller owns, which must outlive this object.
class ResultRows {
public:
    ResultRows(std::string& text, const char* model, ReportMeasure measure)
        : text_(text), prefix_(std::string(model) + "," + seriesKey(measure) + ",") {}

    void add(const ResultRow& r) {
        // Group and term go through csvCell; quantity, months and status are written as they stand
        // and must hold no comma, quote or line break.
        text_ += prefix_ + r.quantity + "," + csvCell(r.group) + "," + r.months + "," +
                 csvCell(r.term) + "," + estimateFields(r.estimate) + "," +
                 estimateFields(r.difference) + "," + count(r.values) + "," + count(r.hips) + "," +
                 r.status + "\r\n";
    }

private:
    std::string& text_;
    std::string prefix_;
};

void appendMmrm(std::string& text, const StudyReport& report, ReportMeasure measure,
                const MmrmResult& r) {
    ResultRows rows(text, "mmrm", measure);
    const std::string status = fitStatusName(r.status);
    const std::size_t n = report.followUpMonths.size();
    for (std::size_t g = 0; g < report.groups.size(); ++g)
        for (std::size_t f = 0; f < n; ++f) {
            // Means lie group by group; differences do too, but start at the second group, hence
            // the shift by n below. With three follow-ups, group 2 at follow-up 1 has mean 7 and
            // difference 4.
            const std::size_t cell = g * n + f;
            ResultRow row{"mean",
                          report.groups[g].name,
                          std::to_string(report.followUpMonths[f]),
                          "",
                          std::nullopt,
                          std::nullopt,
                          report.groups[g].at(measure, f).n,
                          std::nullopt,
                          status};
            // Where the fit gave fewer means, the row still goes out with its number of values and
            // the status, so the grid of groups and follow-ups stays complete.
            if (cell < r.means.size()) row.estimate = r.means[cell].mean;
            // The test of g comes first because cell - n would wrap around for the reference
            // group.
            if (g > 0 && cell - n < r.differences.size())
                row.difference = r.differences[cell - n].difference;
            rows.add(row);
        }
    // The matrix is symmetric, so the lower triangle with its diagonal is enough: three follow-ups
    // give up to six rows, fewer where an element is empty.
    if (r.covariance.size() == n * n)
        for (std::size_t j = 0; j < n; ++j)
            for (std::size_t k = 0; k <= j; ++k)
                if (const auto c = r.covariance[j * n + k])
                    rows.add({"covariance", "", std::to_string(report.followUpMonths[j]),
                              std::to_string(report.followUpMonths[k]), value(*c), std::nullopt,
                              std::nullopt, std::nullopt, status});
    // Written even without a likelihood, so that the counts and the status of such a fit are still
    // on record.
    rows.add({"log_likelihood", "", "", "REML",
              r.remlLogLikelihood ? std::optional(value(*r.remlLogLikelihood)) : std::nullopt,
              std::nullopt, r.counts.values, r.counts.hips, status});
}

// The curve's mean at each follow-up, where the follow-up lies within the group's months.
std::optional<ModelEstimate> curveAt(const GrowthModelResult& r, std::size_t group, int months) {
    // Needs a curve point at exactly this month; nothing is interpolated.
    for (const GrowthCurvePoint& p : r.curve)
        if (static_cast<std::size_t>(p.group) == group && p.months == months) return p.mean;
    return std::nullopt;
}

void appendGrowth(std::string& text, const StudyReport& report, ReportMeasure measure,
                  const GrowthModelResult& r) {
    ResultRows rows(text, "growth", measure);
    const std::string status = fitStatusName(r.status);
    for (std::size_t g = 0; g < report.groups.size(); ++g)
        for (const int months : report.followUpMonths)
            rows.add({"mean", report.groups[g].name, std::to_string(months), "",
                      curveAt(r, g, months), std::nullopt, std::nullopt, std::nullopt, status});
    for (const GrowthCandidate& c : r.candidates) {
        const std::string candidate = fitStatusName(c.status);
        const auto of = [](std::optional<double> v) {
            return v ? std::optional(value(*v)) : std::nullopt;
        };
        rows.add({"ml_log_likelihood", "", "", timeFunctionName(c.timeFunction),
                  of(c.mlLogLikelihood), std::nullopt, std::nullopt, std::nullopt, candidate});
        rows.add({"aic", "", "", timeFunctionName(c.timeFunction), of(c.aic), std::nullopt,
                  std::nullopt, std::nullopt, candidate});
    }
    rows.add({"time_function", "", "", r.timeFunction ? timeFunctionName(*r.timeFunction) : "",
              std::nullopt, std::nullopt, std::nullopt, std::nullopt, status});
    for (const GrowthFixedEffect& e : r.fixedEffects) {
        std::string term = "intercept";
        // A group's effect takes the name of the effect without a group for the same time term, so
        // the two rows share a term and differ in the group field. Time term 0 keeps "intercept".
        for (const GrowthFixedEffect& t : r.fixedEffects)
            if (e.timeTerm > 0 && !t.group && t.timeTerm == e.timeTerm) term = t.name;
        // A term of a group is that group's difference from the reference group.
        rows.add({"fixed_effect",
                  e.group ? report.groups[static_cast<std::size_t>(*e.group)].name : "", "", term,
                  e.estimate, std::nullopt, std::nullopt, std::nullopt, status});
    }
    const std::size_t q = r.randomTerms.size();
    const auto term = [&r](std::size_t j) {
        return j == 0 ? std::string("intercept") : r.randomTerms[j];
    };
    // Two random terms give three rows: the intercept's variance, the covariance of both, the
    // second term's variance. With no random terms the size test holds at 0 and no row is written.
    if (r.randomCovariance.size() == q * q)
        for (std::size_t j = 0; j < q; ++j)
            for (std::size_t k = 0; k <= j; ++k)
                rows.add({j == k ? "variance" : "covariance", "", "",
                          j == k ? term(j) : term(k) + " x " + term(j),
                          value(r.randomCovariance[j * q + k]), std::nullopt, std::nullopt,
                          std::nullopt, status});
    // The residual variance is a plain number that cannot be empty, so the presence of the REML
    // likelihood decides whether it is reported.
    if (r.remlLogLikelihood)
        rows.add({"variance", "", "", "residual", value(r.residualVariance), std::nullopt,
                  std::nullopt, std::nullopt, status});
    rows.add({"log_likelihood", "", "", "REML",
              r.remlLogLikelihood ? std::optional(value(*r.remlLogLikelihood)) : std::nullopt,
              std::nullopt, r.counts.values, r.counts.hips, status});
}

}  // namespace

std::string seriesKey(ReportMeasure measure) {
    std::string key = measureName(measure);
    for (char& c : key) c = c == ' ' ? '_' : static_cast<char>(std::tolower(c));
    return key;
}

std::string modelResultsText(const StudyReport& report) {
    std::string text = std::string(kModelResultsHeader) + "\r\n";
    for (const SeriesModels& series : report.models.series) {
        if (series.mmrm) appendMmrm(text, report, series.measure, *series.mmrm);
        if (series.growth) appendGrowth(text, report, series.measure, *series.growth);
    }
    return text;
}

}  // namespace oskaplot
