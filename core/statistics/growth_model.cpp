/*
 * Fits mixed models of the hips' values over time and reports the one whose time function suits
 * best. Every candidate that can be fitted is fitted by maximum likelihood, the least AIC chooses
 * among them, and the chosen one is fitted again by REML from its ML parameters; REML criteria of
 * models with different fixed effects are not comparable, so they cannot make the choice.
 * Covariance parameters travel as a flat lower triangle in two scalings: the scaled one the
 * optimiser works in, and the relative one that is reported. Notes gather in the one result handed
 * through the steps, and a requested stop leaves them as a FitStopped exception.
 */
#include "core/statistics/growth_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "core/statistics/growth_problem.h"
#include "core/statistics/optimise_bounded.h"
#include "core/statistics/satterthwaite.h"
#include "core/statistics/within_cell_variation.h"

namespace oskaplot {
namespace {

// A diagonal element of the scaled relative Cholesky factor below this: a random term's
// standard deviation under 1e-4 of the residual one over the values' range (lme4's rule, in
// scaled terms), a variance at zero or a correlation at +-1.
constexpr double kSingularTolerance = 1e-4;

// One optimised fit by either criterion: detail and deviance both belong to the point x, and
// deviance is the REML or the ML one as fitOnce was asked.
struct SingleFit {
    std::vector<double> x;  // the scaled factor's lower triangle, column by column
    GrowthEvaluationDetail detail;
    double deviance = 0;
    bool converged = false, singular = false;
    int evaluations = 0;
};

// For q = 2, x = {a, b, c} puts a at (0,0), b at (1,0) and c at (1,1). The same order is assumed
// by diagonalParameters and by the loop over theta in varianceBasis, so they have to change
// together. x must hold q(q+1)/2 elements; the length is not checked here.
Eigen::MatrixXd lowerFromParameters(const std::vector<double>& x, int q) {
    Eigen::MatrixXd lambda = Eigen::MatrixXd::Zero(q, q);
    std::size_t i = 0;
    for (int j = 0; j < q; ++j)
        for (int k = j; k < q; ++k) lambda(k, j) = x[i++];
    return lambda;
}

// Marks which parameters lie on the diagonal, in the order lowerFromParameters reads them: true,
// false, true for q = 2.
std::vector<bool> diagonalParameters(int q) {
    std::vector<bool> diagonal;
    for (int j = 0; j < q; ++j)
        for (int k = j; k < q; ++k) diagonal.push_back(j == k);
    return diagonal;
}

// Minimises the chosen deviance over the scaled factor. Returns empty when the model cannot be
// evaluated at the point found, and throws FitStopped when the search was stopped, so no
// half-finished fit reaches the callers.
std::optional<SingleFit> fitOnce(const GrowthProblem& p, bool reml, std::vector<double> start,
                                 const StopCheck& stopped) {
    const int q = p.randomTerms();
    const auto diagonal = diagonalParameters(q);
    std::vector<double> lower, upper;
    for (bool d : diagonal) {
        // A diagonal element may not go below zero. That loses no covariance, since turning the
        // sign of a whole column of the factor leaves its product with its transpose unchanged,
        // and it puts a variance of zero on the boundary, where the singularity test finds it.
        lower.push_back(d ? 0 : -1e3);
        upper.push_back(1e3);
    }
    auto deviance = [&](const std::vector<double>& x) {
        const auto d = p.evaluate(lowerFromParameters(x, q));
        if (!d) return std::nan("");
        return reml ? p.remlDeviance(*d) : p.mlDeviance(*d);
    };
    const BoundedMinimum minimum =
        minimiseBounded(deviance, std::move(start), lower, upper,
                        std::vector<double>(diagonal.size(), 0.25), stopped);
    if (minimum.stopped) throw FitStopped{};
    // Evaluated once more at the minimum, because the callers need the coefficients, the residual
    // sum and the information matrix there and not only the criterion's value.
    const auto detail = p.evaluate(lowerFromParameters(minimum.x, q));
    if (!detail) return std::nullopt;
    SingleFit fit{minimum.x, *detail, minimum.value, minimum.converged, false, minimum.evaluations};
    fit.deviance = reml ? p.remlDeviance(*detail) : p.mlDeviance(*detail);
    // Only diagonal elements count: an off-diagonal one near zero merely means uncorrelated terms.
    // With q = 2, a second diagonal element near zero beside a clear off-diagonal one is the case
    // of a correlation at +-1.
    for (std::size_t i = 0; i < diagonal.size(); ++i)
        if (diagonal[i] && minimum.x[i] < kSingularTolerance) fit.singular = true;
    return fit;
}

// The start of the ML fits: uncorrelated random terms, each with the residual's standard deviation
// in scaled terms.
std::vector<double> identityStart(int q) {
    std::vector<double> start;
    for (bool d : diagonalParameters(q)) start.push_back(d ? 1 : 0);
    return start;
}

void addNote(GrowthModelResult& r, ModelNoteKind kind, std::string text,
             std::optional<int> group = std::nullopt) {
    r.notes.push_back(ModelNote{kind, group, std::nullopt, std::move(text)});
}

// Counts hips and values and notes what limits the comparison of groups. Each value's group must
// lie in 0 to groupCount - 1, as it is used as an index unchecked. With 0, 3 and 1 hips in three
// groups, group 1 becomes the reference, group 0 is noted as the empty reference and group 2 as
// having one hip.
void describeData(const std::vector<GrowthValue>& values, int groupCount, GrowthModelResult& r) {
    std::map<int, std::pair<int, int>> hips;  // hip -> group, values
    for (const GrowthValue& v : values) {
        // Only a hip's first value sets its group; later ones just raise the count, so a hip is
        // counted in one group.
        auto& h = hips.try_emplace(v.hip, v.group, 0).first->second;
        ++h.second;
    }
    std::vector<int> groupHips(static_cast<std::size_t>(groupCount), 0);
    for (const auto& [hip, h] : hips) {
        ++groupHips[static_cast<std::size_t>(h.first)];
        if (h.second == 1) ++r.counts.hipsWithOneValue;
    }
    r.counts.hips = static_cast<int>(hips.size());
    r.counts.values = static_cast<int>(values.size());
    const auto first =
        std::find_if(groupHips.begin(), groupHips.end(), [](int n) { return n > 0; });
    r.referenceGroup = static_cast<int>(first - groupHips.begin());
    int groupsWithValues = 0;
    for (int g = 0; g < groupCount; ++g) {
        const int n = groupHips[static_cast<std::size_t>(g)];
        groupsWithValues += n > 0;
        if (n == 0 && g == 0 && r.referenceGroup < groupCount)
            addNote(r, ModelNoteKind::ReferenceGroupEmpty,
                    "group 0 has no values: group " + std::to_string(r.referenceGroup) +
                        " is the reference",
                    g);
        else if (n == 0)
            addNote(r, ModelNoteKind::EmptyGroup, "group " + std::to_string(g) + " has no values",
                    g);
        else if (n == 1)
            addNote(r, ModelNoteKind::OneHipGroup,
                    "group " + std::to_string(g) +
                        " has one hip: its curve rests on the variances pooled over the groups",
                    g);
    }
    if (groupsWithValues == 1)
        addNote(r, ModelNoteKind::OneGroupOnly, "one group only: no group differences");
    if (r.counts.hipsWithOneValue > 0)
        addNote(r, ModelNoteKind::HipsWithOneValue,
                std::to_string(r.counts.hipsWithOneValue) +
                    " hips with one value: they inform the intercepts, not the slopes");
}

// Whether the candidate can be fitted at all; a note says why not.
bool canFit(const GrowthProblem& p, TimeFunction f, GrowthModelResult& r) {
    const std::string name = timeFunctionName(f);
    if (!p.timeTermsVary()) {
        addNote(r, ModelNoteKind::TimeFunctionNotFitted,
                name + ": a time term does not vary among the values");
        return false;
    }
    // With 10 hips and 2 random terms, 20 values are too few and 21 are enough: otherwise the
    // random effects could follow each value exactly and leave nothing for the residual variance.
    // The second condition keeps the divisor n minus fixed effects in reportChosen above zero.
    if (p.observations() <= p.randomTerms() * p.hips() || p.observations() <= p.keptColumns()) {
        addNote(r, ModelNoteKind::TooFewValues,
                name +
                    ": no more values than random effects (per hip times hips) or fixed "
                    "effects");
        return false;
    }
    return true;
}

// Prepares the degrees of freedom of the contrasts: hands satterthwaiteBasis the REML deviance and
// the fixed effects' covariance as functions of the variance parameters. These are the relative
// factor's elements followed by sigma, unlike in fitOnce, where the factor is scaled and sigma
// does not appear.
SatterthwaiteBasis varianceBasis(const GrowthProblem& p, const std::vector<double>& theta,
                                 double sigma, const StopCheck& stopped) {
    const auto n = static_cast<Eigen::Index>(theta.size() + 1);
    Eigen::VectorXd at(n), steps(n);
    std::size_t i = 0;
    for (int j = 0; j < p.randomTerms(); ++j)
        for (int k = j; k < p.randomTerms(); ++k, ++i) {
            // The floor keeps the step above zero for a parameter at zero. With a term scale of
            // 10, an element of 0 gets the step 1e-5, and an element of 2 gets 2e-3. The scale is
            // that of the row's term k, to which the element belongs.
            const double scale = 0.1 / p.termScale()[static_cast<std::size_t>(k)];
            at(static_cast<Eigen::Index>(i)) = theta[i];
            steps(static_cast<Eigen::Index>(i)) = 1e-3 * std::max(std::abs(theta[i]), scale);
        }
    at(n - 1) = sigma;
    steps(n - 1) = 1e-3 * sigma;
    auto split = [n](const Eigen::VectorXd& x) {
        return std::vector<double>(x.data(), x.data() + n - 1);
    };
    auto deviance = [&](const Eigen::VectorXd& x) {
        throwIfStopped(stopped);
        const auto d = p.evaluate(p.scaledLambda(split(x)));
        return d ? p.remlDevianceAt(*d, x(n - 1)) : std::nan("");
    };
    auto fixedCovariance = [&](const Eigen::VectorXd& x) -> Eigen::MatrixXd {
        throwIfStopped(stopped);
        const auto d = p.evaluate(p.scaledLambda(split(x)));
        // A failed evaluation keeps the matrix's size and fills it with NaN, so the failure shows
        // in the result and not as a mismatch of dimensions.
        if (!d) return Eigen::MatrixXd::Constant(p.keptColumns(), p.keptColumns(), std::nan(""));
        return x(n - 1) * x(n - 1) *
               d->information.llt().solve(
                   Eigen::MatrixXd::Identity(p.keptColumns(), p.keptColumns()));
    };
    return satterthwaiteBasis(deviance, fixedCovariance, at, steps);
}

// The design row restricted to the kept columns; empty where a dropped column enters it.
std::optional<Eigen::VectorXd> keptRow(const GrowthProblem& p, const Eigen::VectorXd& full) {
    Eigen::VectorXd row(p.keptColumns());
    std::vector<bool> isKept(full.size(), false);
    for (int j = 0; j < p.keptColumns(); ++j) {
        isKept[static_cast<std::size_t>(p.kept()[static_cast<std::size_t>(j)])] = true;
        row(j) = full(p.kept()[static_cast<std::size_t>(j)]);
    }
    // A dropped column has no coefficient, so a mean that needs it cannot be estimated; a zero
    // entry needs none. With column 1 dropped, the row (1, 0, 12) becomes (1, 12), while (1, 1,
    // 12) gives nothing.
    for (Eigen::Index c = 0; c < full.size(); ++c)
        if (!isKept[static_cast<std::size_t>(c)] && full(c) != 0) return std::nullopt;
    return row;
}

// Lists every design column, the dropped ones without an estimate, so that positions in
// fixedEffects match p.columns(). A kept column's estimate is the contrast with 1 at its place
// among the kept columns, which may differ from its place in the design.
void fillFixedEffects(const GrowthProblem& p, const Eigen::VectorXd& beta,
                      const SatterthwaiteBasis& basis, GrowthModelResult& r) {
    std::string dropped;
    for (std::size_t c = 0; c < p.columns().size(); ++c) {
        const GrowthColumn& column = p.columns()[c];
        GrowthFixedEffect e{column.name, column.group, column.timeTerm, std::nullopt};
        const auto at = std::find(p.kept().begin(), p.kept().end(), static_cast<int>(c));
        if (at != p.kept().end()) {
            Eigen::VectorXd unit = Eigen::VectorXd::Zero(p.keptColumns());
            unit(at - p.kept().begin()) = 1;
            e.estimate = estimateContrast(beta, basis, unit);
        } else {
            dropped += (dropped.empty() ? "" : ", ") + column.name;
        }
        r.fixedEffects.push_back(std::move(e));
    }
    if (!dropped.empty()) addNote(r, ModelNoteKind::RankDeficient, "no information on: " + dropped);
}

void fillCurve(const std::vector<GrowthValue>& values, const GrowthProblem& p,
               const Eigen::VectorXd& beta, const SatterthwaiteBasis& basis,
               const GrowthModelOptions& options, GrowthModelResult& r) {
    std::map<int, std::pair<double, double>> range;
    double earliest = std::numeric_limits<double>::infinity(), latest = -earliest;
    for (const GrowthValue& v : values) {
        auto& g = range.try_emplace(v.group, v.months, v.months).first->second;
        g = {std::min(g.first, v.months), std::max(g.second, v.months)};
        earliest = std::min(earliest, v.months);
        latest = std::max(latest, v.months);
    }
    std::vector<double> grid = options.curveMonths;
    // Without months of the caller's, 25 evenly spaced points span all values: from 0 to 60
    // months, one every 2.5.
    if (grid.empty())
        for (int i = 0; i <= 24; ++i) grid.push_back(earliest + (latest - earliest) * i / 24.0);
    for (const auto& [group, span] : range)
        for (double t : grid) {
            // A group's curve stays within the group's own times. On that grid, a group followed
            // from 0 to 12 months gets the points 0 to 10, as 12.5 lies beyond its last value.
            if (t < span.first || t > span.second) continue;
            const auto row = keptRow(p, p.designRow(group, t));
            if (row) r.curve.push_back({group, t, estimateContrast(beta, basis, *row)});
        }
}

// The covariance is the residual variance times the factor and its transpose. With sigma 0.5 and
// theta (2, 1, 1), the random terms get the variances 1 and 0.5 and the covariance 0.5. It is
// stored as a full q by q matrix, and the names in randomTerms label its rows in order.
void fillVarianceComponents(const GrowthProblem& p, const std::vector<double>& theta, double sigma,
                            GrowthModelResult& r) {
    const int q = p.randomTerms();
    const Eigen::MatrixXd lambda = lowerFromParameters(theta, q);
    const Eigen::MatrixXd covariance = sigma * sigma * lambda * lambda.transpose();
    for (int j = 0; j < q; ++j)
        for (int k = 0; k < q; ++k) r.randomCovariance.push_back(covariance(j, k));
    r.randomTerms.push_back("(Intercept)");
    for (const GrowthColumn& c : p.columns())
        if (!c.group && c.timeTerm > 0) r.randomTerms.push_back(c.name);
    r.relativeCholesky = theta;
    r.residualVariance = sigma * sigma;
}

// The REML fit of the chosen time function and everything reported from it.
void reportChosen(const std::vector<GrowthValue>& values, const GrowthProblem& p,
                  std::vector<double> start, const GrowthModelOptions& options,
                  GrowthModelResult& r) {
    const auto fit = fitOnce(p, true, std::move(start), options.stopped);
    if (!fit) {
        addNote(r, ModelNoteKind::NotConverged, "the REML criterion could not be evaluated");
        return;
    }
    r.evaluations = fit->evaluations;
    r.remlLogLikelihood = -fit->deviance / 2;
    // The REML estimate divides by the values less the kept fixed effects: a sum of 23.5 with 100
    // values and 6 effects gives a variance of 0.25, so sigma is 0.5.
    const double sigma = std::sqrt(fit->detail.pwrss / (p.observations() - p.keptColumns()));
    const std::vector<double> theta = p.theta(lowerFromParameters(fit->x, p.randomTerms()));
    fillVarianceComponents(p, theta, sigma, r);
    // Away from the optimum the curvature says nothing about the estimates' precision.
    SatterthwaiteBasis basis;
    if (fit->converged) {
        basis = varianceBasis(p, theta, sigma, options.stopped);
    } else {
        // The covariance alone is still filled in; the rest of the basis keeps its defaults.
        basis.fixedCovariance = sigma * sigma *
                                fit->detail.information.llt().solve(
                                    Eigen::MatrixXd::Identity(p.keptColumns(), p.keptColumns()));
    }
    r.status = fit->singular ? FitStatus::Singular : FitStatus::Converged;
    if (fit->singular)
        addNote(r, ModelNoteKind::SingularFit,
                "singular fit: a random-effect variance at zero or a correlation at +-1; the "
                "fixed effects stand, the variance components are at their boundary");
    if (fit->converged && !basis.valid)
        addNote(r, ModelNoteKind::DegreesOfFreedomUnavailable,
                "the REML criterion is not curved upwards at the estimate: no degrees of "
                "freedom");
    if (!fit->converged) {
        // A criterion that grows without end towards a singular covariance stops the
        // optimiser by its limit: singular is then the status that explains it.
        if (r.status != FitStatus::Singular) r.status = FitStatus::NotConverged;
        addNote(r, ModelNoteKind::NotConverged, "the optimiser stopped before converging");
    }
    // The coefficients are relative to the values' mean, which goes back onto the intercept before
    // effects and curve are taken from them. This relies on the intercept being the first kept
    // column. Shifting by a constant leaves the fixed effects' covariance as it is.
    Eigen::VectorXd beta = fit->detail.beta;
    beta(0) += p.yMean();
    fillFixedEffects(p, beta, basis, r);
    fillCurve(values, p, beta, basis, options, r);
}

// The maximum-likelihood fit of one candidate and its AIC; `estimate` takes its parameters.
GrowthCandidate fitCandidate(const GrowthProblem& p, TimeFunction f, std::vector<double>& estimate,
                             const StopCheck& stopped, GrowthModelResult& r) {
    // A candidate that cannot be fitted is returned all the same, without an AIC, so that the
    // candidates keep the positions of options.candidates.
    GrowthCandidate c{f, FitStatus::NotFitted, std::nullopt, std::nullopt};
    if (!canFit(p, f, r)) return c;
    const auto fit = fitOnce(p, false, identityStart(p.randomTerms()), stopped);
    if (!fit) {
        addNote(r, ModelNoteKind::TimeFunctionNotFitted,
                std::string(timeFunctionName(f)) +
                    ": the likelihood cannot be evaluated, the values show no scatter about the "
                    "groups' curves");
        return c;
    }
    // Here a fit that did not converge is marked so even when it is singular, because
    // chooseCandidate ranks by this status; reportChosen lets singular prevail.
    c.status = !fit->converged ? FitStatus::NotConverged
               : fit->singular ? FitStatus::Singular
                               : FitStatus::Converged;
    c.mlLogLikelihood = -fit->deviance / 2;
    // The penalty counts the fixed effects, the covariance parameters and the residual variance: a
    // deviance of 100 with 4 kept columns and 3 covariance parameters gives 100 + 2 * 8 = 116.
    c.aic = fit->deviance + 2 * (p.keptColumns() + p.thetaCount() + 1);
    estimate = fit->x;
    return c;
}

// The least AIC; a fit that did not converge competes only where no other did.
std::optional<std::size_t> chooseCandidate(const std::vector<GrowthCandidate>& candidates) {
    std::optional<std::size_t> best;
    // Pairs compare their first member first and false sorts before true, so a converged fit with
    // AIC 120 beats an unconverged one with 90. A singular fit competes on equal terms, and on a
    // tie the earlier candidate stays.
    const auto rank = [&](std::size_t i) {
        return std::pair(candidates[i].status == FitStatus::NotConverged, *candidates[i].aic);
    };
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i].aic && (!best || rank(i) < rank(*best))) best = i;
    return best;
}

// The values' range, and their largest magnitude.
struct ValueRange {
    double lowest = 0, highest = 0, scale = 0;
};

// Needs at least one value, which fitCandidates ensures by returning early for none.
ValueRange valueRange(const std::vector<GrowthValue>& values) {
    ValueRange range{values.front().value, values.front().value, 0};
    for (const GrowthValue& v : values) {
        range.lowest = std::min(range.lowest, v.value);
        range.highest = std::max(range.highest, v.value);
        range.scale = std::max(range.scale, std::abs(v.value));
    }
    return range;
}

// A fit that broke down numerically: an estimate that is not finite, or a log-likelihood beyond
// what any spread of variances gives. (The mean curve may rightly leave the values' range where
// few hips reach, so its distance from the values is no sign.)
void guardEstimates(GrowthModelResult& r) {
    // A missing estimate passes, as dropped columns have none. An infinite standard error counts
    // as a breakdown, but one that is NaN does not by itself.
    const auto finite = [](const std::optional<ModelEstimate>& e) {
        return !e || (std::isfinite(e->estimate) && !std::isinf(e->standardError));
    };
    // The bound grows with the data: 50 values allow a log-likelihood of up to 50000 in magnitude.
    // Written as a negated comparison, it also catches NaN.
    const bool broken =
        (r.remlLogLikelihood && !(std::abs(*r.remlLogLikelihood) <= 1e3 * r.counts.values)) ||
        !std::all_of(r.fixedEffects.begin(), r.fixedEffects.end(),
                     [&](const GrowthFixedEffect& e) { return finite(e.estimate); }) ||
        !std::all_of(r.curve.begin(), r.curve.end(),
                     [&](const GrowthCurvePoint& p) { return finite(p.mean); });
    if (!broken) return;
    r.status = FitStatus::NotConverged;
    addNote(r, ModelNoteKind::Unreliable,
            "the fit broke down numerically (an estimate not finite or a log-likelihood beyond "
            "reason): no estimates are given");
    // The effects keep their names and places and lose only their estimates; counts, candidates
    // and notes stay, so the result still tells what was tried.
    for (GrowthFixedEffect& e : r.fixedEffects) e.estimate.reset();
    r.curve.clear();
    r.randomCovariance.clear();
    r.relativeCholesky.clear();
    r.residualVariance = 0;
    r.remlLogLikelihood.reset();
}

// Every candidate by ML, then the chosen one by REML.
GrowthModelResult fitCandidates(const std::vector<GrowthValue>& values, int groupCount,
                                const GrowthModelOptions& options) {
    std::vector<GrowthProblem> problems;
    for (TimeFunction f : options.candidates) problems.emplace_back(values, groupCount, f);
    GrowthModelResult r;
    r.groupCount = groupCount;
    if (values.empty()) {
        addNote(r, ModelNoteKind::NoValues, "no values");
        return r;
    }
    describeData(values, groupCount, r);
    const ValueRange range = valueRange(values);
    // The comparison includes equality so that values that are all zero, with both range and scale
    // 0, are caught too.
    if (range.highest - range.lowest <= kNegligibleVariation * range.scale) {
        addNote(r, ModelNoteKind::NoVariation,
                "the values vary neither between hips nor over time: nothing to fit");
        return r;
    }
    std::vector<std::vector<double>> mlEstimates(problems.size());
    for (std::size_t i = 0; i < problems.size(); ++i)
        r.candidates.push_back(
            fitCandidate(problems[i], options.candidates[i], mlEstimates[i], options.stopped, r));
    const auto best = chooseCandidate(r.candidates);
    // Candidates that failed have already left their own notes; only an empty list of candidates
    // needs one here.
    if (!best) {
        if (options.candidates.empty())
            addNote(r, ModelNoteKind::TimeFunctionNotFitted, "no time function to fit");
        return r;
    }
    r.timeFunction = options.candidates[*best];
    reportChosen(values, problems[*best], mlEstimates[*best], options, r);
    guardEstimates(r);
    return r;
}

}  // namespace

const char* timeFunctionName(TimeFunction f) {
    switch (f) {
        case TimeFunction::Months:
            return "months";
        case TimeFunction::LogMonths:
            return "log(1 + months)";
        case TimeFunction::Spline12:
            return "spline, knot 12";
    }
    return "";
}

// The order matters where these serve as the candidates: on equal AIC the earlier one is chosen.
std::vector<TimeFunction> allTimeFunctions() {
    return {TimeFunction::Months, TimeFunction::LogMonths, TimeFunction::Spline12};
}

// A stop discards whatever was fitted so far: the result returned then holds only groupCount and
// the stopped mark. Other exceptions pass through.
GrowthModelResult fitGrowthModel(const std::vector<GrowthValue>& values, int groupCount,
                                 const GrowthModelOptions& options) {
    try {
        return fitCandidates(values, groupCount, options);
    } catch (const FitStopped&) {
        GrowthModelResult r;
        r.groupCount = groupCount;
        r.stopped = true;
        return r;
    }
}

// Evaluates the REML criterion and the fixed effects at given covariance parameters without
// optimising. The parameters are in the relative scaling of GrowthModelResult::relativeCholesky,
// not the optimiser's scaled one.
std::optional<GrowthEvaluation> evaluateGrowthModel(const std::vector<GrowthValue>& values,
                                                    int groupCount, TimeFunction f,
                                                    const std::vector<double>& relativeCholesky) {
    const GrowthProblem p(values, groupCount, f);
    if (values.empty() || relativeCholesky.size() != static_cast<std::size_t>(p.thetaCount()))
        return std::nullopt;
    const auto d = p.evaluate(p.scaledLambda(relativeCholesky));
    if (!d) return std::nullopt;
    GrowthEvaluation e;
    e.remlCriterion = p.remlDeviance(*d);
    // Sized by all design columns: with four columns of which the third is dropped, the kept ones
    // go to 0, 1 and 3, and index 2 stays 0. That zero stands for a column without a coefficient,
    // not for an estimated effect.
    e.fixedEffects.assign(p.columns().size(), 0.0);
    for (int j = 0; j < p.keptColumns(); ++j)
        e.fixedEffects[static_cast<std::size_t>(p.kept()[static_cast<std::size_t>(j)])] =
            d->beta(j);
    e.fixedEffects[0] += p.yMean();
    return e;
}

}  // namespace oskaplot
