/*
 * Lays out the fitted models in report.models as text tables with their notes. mixedModelTables
 * picks the tables by the model choice: the MMRM means per series and one covariance table, then,
 * with the growth model, its time functions and its fixed effects per series, or a single table of
 * the reason when nothing was fitted. Numbers formats the cells, and a value that is absent
 * becomes an empty cell, so the rows keep the width of their headers. The notes are built up
 * sentence by sentence through appendStatement, with statement rewording the fits' notes in group
 * names and months. The table functions dereference the results they show, so each series must
 * hold its MMRM, and its growth model when all models were chosen.
 */
#include "core/report/mixed_model_tables.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace oskaplot {

namespace {

using Row = std::vector<std::string>;

constexpr const char* kMmrmLead =
    "The primary comparison of the groups is a mixed model for repeated measures (MMRM) of each "
    "follow-up series: y_ij = μ_g(i),j + ε_ij, ε_i ~ N(0, Σ), for hip i of group g(i) at "
    "follow-up j: one mean μ per group and follow-up (the follow-up categorical) and an "
    "unstructured covariance Σ of a hip's follow-ups, common to the groups, fitted by restricted "
    "maximum likelihood (REML); the 95 % confidence intervals and p-values use Satterthwaite's "
    "degrees of freedom. Every hip with at least one follow-up value counts, so a missed visit "
    "loses that value only.";

// Begins with a space because mixedModelTables appends it directly to kMmrmLead.
constexpr const char* kGrowthLead =
    " The secondary model takes every radiograph after the baseline that is joined to it and "
    "has a comparable partner, at its months t since the first radiograph: "
    "y_it = β0 + β_g + (β1 + β1g) f(t) + b0i + b1i f(t) + e_it, with a random intercept b0i and "
    "slope b1i per hip, (b0i, b1i) ~ N(0, Σ_b), e_it ~ N(0, σ²), and the differences β_g, β1g of "
    "each group from the first; f is chosen among t, log(1 + t) and a linear spline with a knot "
    "at 12 months (two slopes, each with its random slope) by the AIC of maximum-likelihood "
    "fits, and the chosen model is fitted by REML. Its mean curve per group with its 95 % "
    "confidence band is drawn over the hips' curves in the series' figure.";

// Makes a sentence of a fit's own note: "value +- error" becomes "Value ± error.". The search can
// restart at the front after each replacement, since the inserted sign contains no "+-" to be
// found again. Empty text stays empty and gets no full stop.
std::string sentence(std::string text) {
    for (std::size_t at; (at = text.find("+-")) != std::string::npos;) text.replace(at, 2, "±");
    if (!text.empty()) text.front() = static_cast<char>(std::toupper(text.front()));
    if (!text.empty() && text.back() != '.') text += '.';
    return text;
}

// Takes the index of a follow-up, not its month: with follow-ups at 6 and 12 months, index 1 gives
// "12 months". at() throws for an index outside the list, and a negative one becomes a huge number
// in the cast and throws as well.
std::string months(const StudyReport& report, int followUp) {
    return std::to_string(report.followUpMonths.at(static_cast<std::size_t>(followUp))) + " months";
}

// A note or effect without a group gets an empty name; an index outside the groups throws.
std::string groupName(const StudyReport& report, std::optional<int> group) {
    return group ? report.groups.at(static_cast<std::size_t>(*group)).name : std::string();
}

std::string seriesName(ReportMeasure measure) {
    return measureName(measure) + " [" + measureUnit(measure) + "]";
}

// The growth model's slopes are millimetres per month (or per unit of log(1 + months)): a few
// hundredths, shown with more decimals than the means.
constexpr int kTermDecimals = 4;

// Holds the decimal separator and the number of decimals of one table, so that its cells agree.
// The optional values turn into empty text when absent, never into a zero that could be read as a
// result.
class Numbers {
public:
    explicit Numbers(char separator, int decimals = kMillimetreDecimals)
        : separator_(separator), decimals_(decimals) {}
    std::string mm(const std::optional<double>& v) const {
        return v ? fixedDecimals(*v, decimals_, separator_) : std::string();
    }
    // For quantities that need their own number of decimals, such as a correlation or an AIC,
    // whatever the table uses for its estimates.
    std::string with(double v, int decimals) const {
        return fixedDecimals(v, decimals, separator_);
    }
    std::string p(const std::optional<double>& v) const {
        return v ? pValueCell(*v, separator_) : std::string();
    }
    // The estimate, its 95 % interval where there is one, and (when asked) its p-value.
    void append(Row& row, const std::optional<ModelEstimate>& e, bool withP) const {
        // The final width is fixed before anything is added: the estimate and two limits, plus one
        // cell for p when asked. It holds however much of the estimate exists, so the columns
        // after it stay aligned.
        const std::size_t cells = row.size() + (withP ? 4 : 3);
        if (e) {
            row.push_back(mm(e->estimate));
            if (e->interval95) {
                row.push_back(mm(e->interval95->lower));
                row.push_back(mm(e->interval95->upper));
            }
        }
        // Fills the absent cells with empty text but leaves out the one for p, which is pushed
        // next. A row of 6 with an estimate, no interval and p wanted grows to 7, is padded to 9
        // and ends at 10.
        row.resize(cells - (withP ? 1 : 0));
        if (withP) row.push_back(p(e ? e->pValue : std::nullopt));
    }

private:
    char separator_;
    int decimals_;
};

// The pairs of follow-ups, each measured, that no hip has both of.
std::vector<std::string> unidentifiedPairs(const StudyReport& report, const MmrmResult& r) {
    std::vector<std::string> pairs;
    // The covariance is stored row by row: with 3 follow-ups, element (2, 1) is at 2 * 3 + 1 = 7.
    // An element is an optional, so the tests below ask whether it was estimated; a covariance of
    // 0 counts as present.
    const auto element = [&r](int j, int k) {
        return r.covariance[static_cast<std::size_t>(j * r.followUpCount + k)];
    };
    if (r.covariance.empty()) return pairs;
    for (int j = 0; j < r.followUpCount; ++j)
        for (int k = 0; k < j; ++k)
            if (element(j, j) && element(k, k) && !element(j, k))
                pairs.push_back(months(report, k) + " and " + months(report, j));
    return pairs;
}

// A statement about a fit, with the groups' names and the follow-ups' months.
std::string statement(const ModelNote& note, const StudyReport& report, bool growth,
                      int referenceGroup) {
    const std::string group = groupName(report, note.group);
    switch (note.kind) {
        case ModelNoteKind::NoValues:
            return "No hip has a value: the model is not fitted.";
        case ModelNoteKind::OneGroupOnly:
            return "One group only: no differences between groups.";
        case ModelNoteKind::EmptyGroup:
            return group + " has no values: no estimate for it.";
        case ModelNoteKind::ReferenceGroupEmpty:
            // The two models differ here: the growth model takes its differences from another
            // group, named by referenceGroup, while the MMRM has none to give without its first
            // group.
            return growth ? group + " has no values: the differences are from " +
                                groupName(report, referenceGroup) + "."
                          : group + " has no values: no differences from it.";
        case ModelNoteKind::EmptyCell:
            // Notes of this kind must carry a follow-up, which is dereferenced without a test.
            return group + " has no value at " + months(report, *note.followUp) +
                   ": no mean there, nor a difference.";
        case ModelNoteKind::OneHipGroup:
            return group + " has one hip: its " +
                   (growth ? "curve rests on the variances" : "means rest on the covariance") +
                   " pooled over the groups.";
        case ModelNoteKind::CovarianceNotIdentified:
            return {};  // worded once for all pairs, with their months
        case ModelNoteKind::HipsWithOneValue:
            return {};  // worded with the counts
        case ModelNoteKind::TooFewValues:
            // Only the MMRM has this wording, as it speaks of follow-ups and the covariance; for
            // the growth model the fit's own text is used.
            if (!growth)
                return "Fewer values beyond one per group and follow-up than elements of the "
                       "covariance: the model cannot be fitted, only the values are counted.";
            break;
        case ModelNoteKind::NoVariation:
            if (note.followUp) return {};  // worded once for all follow-ups, with their months
            break;
        case ModelNoteKind::TimeFunctionNotFitted:
        case ModelNoteKind::RankDeficient:
        case ModelNoteKind::Unreliable:
        case ModelNoteKind::SingularFit:
        case ModelNoteKind::NotConverged:
        case ModelNoteKind::DegreesOfFreedomUnavailable:
            break;
    }
    return sentence(note.text);
}

std::string hips(int count) {
    return std::to_string(count) + (count == 1 ? " hip" : " hips");
}

// The caller names the values: 1 hip and 3 values give "1 hip, 3 follow-up values.".
std::string countsText(const ModelCounts& counts, const char* values) {
    return hips(counts.hips) + ", " + std::to_string(counts.values) + " " + values + ".";
}

std::string statusText(FitStatus status) {
    return std::string("Fit: ") + fitStatusName(status) + ".";
}

// Adds a sentence after a space, unless the text already contains it. Several notes that come out
// in the same words are thus said once. The check is for a substring, so a statement that is part
// of a longer one already there is dropped too.
void appendStatement(std::string& text, const std::string& statement) {
    if (statement.empty() || text.find(statement) != std::string::npos) return;
    text += (text.empty() ? "" : " ") + statement;
}

// Gives nothing for a count of 0, so the note has no sentence about it; otherwise verb and pronoun
// follow the count, as in "1 hip with one value: it informs ...".
std::string oneValueText(int count, const char* informs) {
    if (count == 0) return {};
    return hips(count) + " with one value: " + (count == 1 ? "it informs " : "they inform ") +
           informs + ".";
}

// Said where an estimate stands without its interval, which the fit's statements may not explain.
constexpr const char* kWithoutInterval =
    "An estimate without an interval has no degrees of freedom (Satterthwaite's are below one, "
    "or cannot be computed at this fit).";

// An estimate that is absent altogether does not count: its cells are empty and need no
// explanation of a lacking interval.
bool lacksInterval(const std::optional<ModelEstimate>& e) {
    return e && !e->interval95;
}

// The follow-ups without variation between hips, as "6, 12 and 60 months".
std::string stillFollowUpsText(const StudyReport& report, const std::vector<ModelNote>& notes) {
    std::vector<int> still;
    for (const ModelNote& note : notes)
        if (note.kind == ModelNoteKind::NoVariation && note.followUp)
            still.push_back(report.followUpMonths.at(static_cast<std::size_t>(*note.followUp)));
    if (still.empty()) return {};
    std::string list;
    // The first item is tested before the last, so that a single follow-up gets no "and". With
    // three, the second is joined by a comma, as 2 is not yet the size, and the third by "and".
    for (std::size_t i = 0; i < still.size(); ++i)
        list += (i == 0 ? "" : i + 1 == still.size() ? " and " : ", ") + std::to_string(still[i]);
    return "No variation between hips at " + list + " months: the means there are the hips' " +
           "values, without interval or p.";
}

// Builds the note under a series' means: counts first, then the state of the fit, then the
// statements that qualify it. The follow-ups without variation and the pairs never measured
// together come after the loop over the notes, since statement returns nothing for their kinds.
std::string mmrmNote(const StudyReport& report, const MmrmResult& r, char separator) {
    std::string text = countsText(r.counts, "follow-up values");
    appendStatement(text, oneValueText(r.counts.hipsWithOneValue,
                                       "the means and variances, not the correlations"));
    appendStatement(text, statusText(r.status));
    if (r.remlLogLikelihood)
        appendStatement(
            text, "REML log-likelihood " + fixedDecimals(*r.remlLogLikelihood, 3, separator) + ".");
    for (const ModelNote& note : r.notes) appendStatement(text, statement(note, report, false, 0));
    appendStatement(text, stillFollowUpsText(report, r.notes));
    const std::vector<std::string> pairs = unidentifiedPairs(report, r);
    for (const std::string& pair : pairs)
        appendStatement(text, pair +
                                  " were never measured on one hip: their covariance is not "
                                  "estimated.");
    // True when a mean or a difference in the table stands without its interval.
    const bool bare =
        std::any_of(r.means.begin(), r.means.end(),
                    [](const MmrmMean& m) { return lacksInterval(m.mean); }) ||
        std::any_of(r.differences.begin(), r.differences.end(),
                    [](const MmrmDifference& d) { return lacksInterval(d.difference); });
    // The general explanation is added only when none of these notes is there to account for the
    // lacking interval already.
    if (bare && !hasNote(r.notes, ModelNoteKind::SingularFit) &&
        !hasNote(r.notes, ModelNoteKind::DegreesOfFreedomUnavailable) &&
        !hasNote(r.notes, ModelNoteKind::NoVariation))
        appendStatement(text, kWithoutInterval);
    return text;
}

// One row per group and follow-up, also for those the model has no mean for. The count of values
// comes from the report's groups rather than from the fit, so it is shown even when nothing could
// be estimated.
ReportTable mmrmTable(const StudyReport& report, const SeriesModels& series, char separator) {
    const Numbers number(separator);
    const MmrmResult& r = *series.mmrm;
    // With a single group there is nothing to compare, and the four columns of the difference are
    // left out of header and rows alike.
    const bool compared = report.groups.size() > 1;
    ReportTable table{
        ReportTableKind::ModelMeans,
        ReportSection::MixedModels,
        series.measure,
        seriesName(series.measure) +
            ": MMRM, estimated mean per group and follow-up with its 95 % CI" +
            (compared ? ", and its difference from " + report.groups.front().name : std::string()),
        {"group", "follow-up [months]", "values", "mean", "95 % CI lower", "95 % CI upper"},
        {},
        {},
        mmrmNote(report, r, separator)};
    if (compared)
        for (const char* header : {"difference", "95 % CI lower", "95 % CI upper", "p"})
            table.columnHeaders.push_back(header);
    for (std::size_t g = 0; g < report.groups.size(); ++g) {
        for (std::size_t f = 0; f < report.followUpMonths.size(); ++f) {
            // The means run through the follow-ups of one group before the next group. The bound
            // on cell below covers a fit that returned no means.
            const std::size_t cell = g * report.followUpMonths.size() + f;
            Row row = {report.groups[g].name, std::to_string(report.followUpMonths[f]),
                       std::to_string(report.groups[g].at(series.measure, f).n)};
            number.append(row, cell < r.means.size() ? r.means[cell].mean : std::nullopt, false);
            // The differences begin with the second group, so their index is one group's
            // follow-ups behind: with 4 follow-ups, group 1 at follow-up 2 is cell 6 and
            // difference 2. For the first group the unsigned subtraction can wrap around, hence
            // the test of g before the index is used.
            const std::size_t later = cell - report.followUpMonths.size();
            if (compared)
                number.append(row,
                              g > 0 && later < r.differences.size()
                                  ? r.differences[later].difference
                                  : std::nullopt,
                              true);
            table.rows.push_back(std::move(row));
        }
    }
    return table;
}

// The SD of each follow-up and its correlations with the earlier ones, from the covariance.
ReportTable covarianceTable(const StudyReport& report, const StudyModels& models, char separator) {
    const Numbers number(separator);
    ReportTable table{ReportTableKind::ModelCovariance,
                      ReportSection::MixedModels,
                      std::nullopt,
                      "MMRM: estimated SD [mm] of each follow-up and its correlations r with the "
                      "earlier follow-ups",
                      {"series", "follow-up [months]", "SD"},
                      {},
                      {},
                      "An empty cell was not estimated: the model was not fitted, or no hip was "
                      "measured at both follow-ups. A follow-up of SD 0 does not vary between "
                      "hips: it has no correlations."};
    const std::size_t n = report.followUpMonths.size();
    // The last follow-up has no later one to be correlated with and so gets no column. Writing k +
    // 1 < n rather than k < n - 1 also holds for n = 0, where the subtraction would wrap around.
    for (std::size_t k = 0; k + 1 < n; ++k)
        table.columnHeaders.push_back("r with " + std::to_string(report.followUpMonths[k]));
    for (const SeriesModels& series : models.series) {
        const std::vector<std::optional<double>>& c = series.mmrm->covariance;
        const auto at = [&c, n](std::size_t j, std::size_t k) {
            return c.size() == n * n ? c[j * n + k] : std::nullopt;
        };
        // Without a full matrix the series keeps one row that says so, padded to the header's
        // width, instead of vanishing from the table.
        if (c.size() != n * n) {
            Row row = {measureName(series.measure), "", "not estimated"};
            row.resize(table.columnHeaders.size());
            table.rows.push_back(std::move(row));
            continue;
        }
        for (std::size_t j = 0; j < n; ++j) {
            Row row = {measureName(series.measure), std::to_string(report.followUpMonths[j])};
            const auto variance = at(j, j);
            // A variance of 0 is present and is shown as an SD of 0; only an absent one leaves the
            // cell empty.
            row.push_back(number.mm(variance ? std::optional(std::sqrt(*variance)) : std::nullopt));
            for (std::size_t k = 0; k + 1 < n; ++k) {
                const auto vk = at(k, k), cjk = at(j, k);
                // A follow-up without variation has no correlation with any other.
                row.push_back(k < j && variance && vk && cjk && *variance > 0 && *vk > 0
                                  ? number.with(*cjk / std::sqrt(*variance * *vk), 2)
                                  : std::string());
            }
            table.rows.push_back(std::move(row));
        }
    }
    return table;
}

// Null when the fit holds no candidate for this function. The pointer leads into r and is valid
// only as long as r is.
const GrowthCandidate* candidateOf(const GrowthModelResult& r, TimeFunction f) {
    for (const GrowthCandidate& c : r.candidates)
        if (c.timeFunction == f) return &c;
    return nullptr;
}

ReportTable timeFunctionTable(const StudyModels& models, char separator) {
    const Numbers number(separator);
    ReportTable table{ReportTableKind::GrowthTimeFunctions,
                      ReportSection::MixedModels,
                      std::nullopt,
                      "Growth model: the candidate time functions f(t), fitted by maximum "
                      "likelihood (ML); the smallest AIC is chosen",
                      {"series", "f(t)", "ML log-likelihood", "AIC", "fit", "chosen"},
                      {},
                      {},
                      "AIC = -2 log L + 2 (fixed effects + variance parameters + 1). A time "
                      "function not fitted cannot be carried by the data (see the series' fixed "
                      "effects)."};
    for (const SeriesModels& series : models.series) {
        // Goes through the time functions rather than the candidates, so each series has the same
        // rows; a function without a candidate is listed as not fitted.
        for (const TimeFunction f : allTimeFunctions()) {
            const GrowthCandidate* c = candidateOf(*series.growth, f);
            // timeFunction is an optional: when it is empty, no row compares equal and none is
            // marked as chosen.
            const bool chosen = series.growth->timeFunction == f;
            table.rows.push_back(
                {measureName(series.measure), timeFunctionName(f),
                 c && c->mlLogLikelihood ? number.with(*c->mlLogLikelihood, 2) : std::string(),
                 c && c->aic ? number.with(*c->aic, 2) : std::string(),
                 fitStatusName(c ? c->status : FitStatus::NotFitted), chosen ? "yes" : ""});
        }
    }
    return table;
}

// The random effects' SDs and correlations and the residual SD.
std::string varianceText(const GrowthModelResult& r, const Numbers& number) {
    const std::size_t q = r.randomTerms.size();
    // Without random terms, or with a matrix that does not match them, the text is empty and the
    // note goes without this sentence.
    if (q == 0 || r.randomCovariance.size() != q * q) return {};
    const auto term = [&r](std::size_t j) {
        // The first random term is written as "intercept" whatever its stored name; the others
        // keep theirs.
        return j == 0 ? std::string("intercept") : r.randomTerms[j];
    };
    std::string text = "Random effects per hip (mm per unit of the term): SD of the";
    for (std::size_t j = 0; j < q; ++j)
        text += (j == 0 ? " " : ", of ") + term(j) + " " +
                number.with(std::sqrt(r.randomCovariance[j * q + j]), 4);
    for (std::size_t j = 0; j < q; ++j)
        for (std::size_t k = 0; k < j; ++k) {
            const double sd =
                std::sqrt(r.randomCovariance[j * q + j] * r.randomCovariance[k * q + k]);
            // A random effect without variance has no correlation, and the division would be by
            // zero. Otherwise variances 0.04 and 0.0001 with covariance 0.001 give sd 0.002 and a
            // correlation of 0.50.
            if (sd > 0)
                text += "; r(" + term(k) + ", " + term(j) + ") " +
                        number.with(r.randomCovariance[j * q + k] / sd, 2);
        }
    return text + "; residual SD " + number.with(std::sqrt(r.residualVariance), 4) + " mm.";
}

// Counterpart of mmrmNote for the growth model, in the same order, with the random effects added
// after the likelihood.
std::string growthNote(const StudyReport& report, const GrowthModelResult& r, char separator) {
    const Numbers number(separator);
    std::string text = countsText(r.counts, "radiographs after the baseline");
    appendStatement(text,
                    oneValueText(r.counts.hipsWithOneValue, "the intercepts, not the slopes"));
    appendStatement(text, statusText(r.status));
    if (r.remlLogLikelihood)
        appendStatement(text, "REML log-likelihood " + number.with(*r.remlLogLikelihood, 3) + ".");
    appendStatement(text, varianceText(r, number));
    // Names the fixed effects without an estimate before the notes are read, because the sentence
    // for a rank-deficient fit lists them all at once. Several such notes yield the same sentence,
    // which appendStatement keeps once.
    std::string missing;
    for (const GrowthFixedEffect& e : r.fixedEffects)
        if (!e.estimate) missing += (missing.empty() ? "" : ", ") + fixedEffectName(e, r, report);
    for (const ModelNote& note : r.notes) {
        if (note.kind == ModelNoteKind::RankDeficient) {
            appendStatement(text, "No information on " + missing + ": not estimated.");
            continue;
        }
        appendStatement(text, statement(note, report, true, r.referenceGroup));
    }
    if (std::any_of(r.fixedEffects.begin(), r.fixedEffects.end(),
                    [](const GrowthFixedEffect& e) { return lacksInterval(e.estimate); }) &&
        !hasNote(r.notes, ModelNoteKind::DegreesOfFreedomUnavailable))
        appendStatement(text, kWithoutInterval);
    return text;
}

ReportTable growthTable(const StudyReport& report, const SeriesModels& series, char separator) {
    const Numbers number(separator, kTermDecimals);
    const GrowthModelResult& r = *series.growth;
    // No time function means that no candidate could be chosen; the title then says so in place of
    // a name.
    const std::string f =
        r.timeFunction ? std::string(timeFunctionName(*r.timeFunction)) : "none fitted";
    ReportTable table{ReportTableKind::GrowthFixedEffects,
                      ReportSection::MixedModels,
                      series.measure,
                      seriesName(series.measure) +
                          ": growth model over continuous time, f(t) = " + f +
                          ", REML: fixed effects (mm; the slopes per unit of f) with their 95 % CI",
                      {"term", "estimate", "95 % CI lower", "95 % CI upper", "df", "p"},
                      {},
                      {},
                      growthNote(report, r, separator)};
    for (const GrowthFixedEffect& e : r.fixedEffects) {
        Row row = {fixedEffectName(e, r, report)};
        // The p-value is not left to append, because the degrees of freedom stand between the
        // interval and p in this table. Name, three cells, df and p make up the six columns.
        number.append(row, e.estimate, false);
        const auto df = e.estimate ? e.estimate->degreesOfFreedom : std::nullopt;
        row.push_back(df ? number.with(*df, kDegreesOfFreedomDecimals) : std::string());
        row.push_back(number.p(e.estimate ? e.estimate->pValue : std::nullopt));
        table.rows.push_back(std::move(row));
    }
    // Keeps a table without fixed effects from being empty; its title and note still tell how the
    // fit went.
    if (table.rows.empty()) table.rows.push_back({"none estimated", "", "", "", "", ""});
    return table;
}

// Repeats the one reason for each series of the models, so notFitted must be set before this is
// called.
ReportTable notFittedTable(const StudyModels& models) {
    ReportTable table{ReportTableKind::ModelsNotFitted,
                      ReportSection::MixedModels,
                      std::nullopt,
                      "Mixed models not fitted",
                      {"series", "statement"},
                      {},
                      {},
                      {}};
    for (const ReportMeasure measure : kModelSeries)
        table.rows.push_back({measureName(measure), *models.notFitted});
    return table;
}

}  // namespace

// Names an effect by its term and groups. With a slope called "slope", groups A and B and A as
// reference, the effect without a group reads "slope (A)" and the difference "slope: B - A".
std::string fixedEffectName(const GrowthFixedEffect& effect, const GrowthModelResult& result,
                            const StudyReport& report) {
    std::string term = "intercept";
    // A difference takes its term's name from the effect of the same time term that has no group.
    // Time term 0 is the intercept, which is also the name that stays if no such effect is found;
    // effect must therefore belong to result.
    if (effect.timeTerm > 0)
        for (const GrowthFixedEffect& e : result.fixedEffects)
            if (!e.group && e.timeTerm == effect.timeTerm) term = e.name;
    const std::string reference = groupName(report, result.referenceGroup);
    if (!effect.group) return term + " (" + reference + ")";
    return term + ": " + groupName(report, effect.group) + " - " + reference;
}

std::vector<ReportTable> mixedModelTables(const StudyReport& report, char separator) {
    const StudyModels& models = report.models;
    std::vector<ReportTable> tables;
    // Returns before the lead is set below, as there would be no first table to hold it.
    if (models.choice == ModelChoice::None) return tables;
    if (models.notFitted) {
        tables.push_back(notFittedTable(models));
    } else {
        for (const SeriesModels& series : models.series)
            tables.push_back(mmrmTable(report, series, separator));
        tables.push_back(covarianceTable(report, models, separator));
        if (models.choice == ModelChoice::All) {
            tables.push_back(timeFunctionTable(models, separator));
            for (const SeriesModels& series : models.series)
                tables.push_back(growthTable(report, series, separator));
        }
    }
    // The lead stands before the first table only. There is one in either branch: the table of the
    // reason, or at least the covariance table, which is added even with no series.
    tables.front().lead =
        std::string(kMmrmLead) + (models.choice == ModelChoice::All ? kGrowthLead : "");
    return tables;
}

}  // namespace oskaplot
