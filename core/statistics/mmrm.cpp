/*
 * Fits group means at each follow-up with an unstructured covariance between a hip's follow-ups,
 * by minimising the REML deviance. fitMmrm() first looks for follow-ups without variation: if
 * there are none, fitProblem() describes the data, searches the covariance, classifies the optimum
 * and fills the estimates; otherwise fitWithoutVariation() sends only the varying follow-ups
 * through fitProblem() and merges them with exact means. Either result then passes
 * guardEstimates(), which withdraws estimates that are numerically absurd. A stop request travels
 * as a FitStopped exception up to fitMmrm(), which returns a result without estimates.
 */
#include "core/statistics/mmrm.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/statistics/mmrm_problem.h"
#include "core/statistics/optimise_bounded.h"
#include "core/statistics/satterthwaite.h"
#include "core/statistics/within_cell_variation.h"

namespace oskaplot {
namespace {

// The covariance as L L' with L lower triangular, its diagonal exp(x) and the rest x, each
// scaled by the starting standard deviation of its row: positive definite for every x, and
// every parameter of order one.
class LogCholesky {
public:
    // Takes variances and keeps standard deviations.
    explicit LogCholesky(Eigen::VectorXd startingVariances)
        : scale_(startingVariances.cwiseSqrt()) {}
    int parameterCount() const { return static_cast<int>(scale_.size() * (scale_.size() + 1) / 2); }
    // Parameters run row by row through the lower triangle, the same order as in covariance().
    // With three follow-ups the diagonal ones are 0, 2 and 5.
    bool isDiagonal(int parameter) const {
        int i = 0;
        for (Eigen::Index k = 0; k < scale_.size(); ++k)
            for (Eigen::Index j = 0; j <= k; ++j, ++i)
                if (i == parameter) return j == k;
        return false;
    }
    // With starting standard deviations 2 and 3 and x = (0, 0.5, 0), L has the rows (2, 0) and
    // (1.5, 3), which gives variances 4 and 11.25 and a covariance of 3. All zeros give back the
    // starting variances without correlation.
    Eigen::MatrixXd covariance(const std::vector<double>& x) const {
        const Eigen::Index n = scale_.size();
        Eigen::MatrixXd l = Eigen::MatrixXd::Zero(n, n);
        std::size_t i = 0;
        for (Eigen::Index k = 0; k < n; ++k)
            for (Eigen::Index j = 0; j <= k; ++j, ++i)
                l(k, j) = scale_(k) * (j == k ? std::exp(x[i]) : x[i]);
        return l * l.transpose();
    }

private:
    // Starting standard deviation of each follow-up, one per row of L.
    Eigen::VectorXd scale_;
};

void addNote(MmrmResult& r, ModelNoteKind kind, std::string text,
             std::optional<int> group = std::nullopt, std::optional<int> followUp = std::nullopt) {
    r.notes.push_back(ModelNote{kind, group, followUp, std::move(text)});
}

std::string cellName(int group, int followUp) {
    return "group " + std::to_string(group) + " at follow-up " + std::to_string(followUp);
}

// Statements about the data that hold whatever the fit gives.
void describeData(const MmrmProblem& p, MmrmResult& r) {
    int groupsWithValues = 0;
    for (int g = 0; g < p.groupCount(); ++g) {
        // An empty group gets a single note; the continue spares it one more for each of its
        // follow-ups.
        if (p.groupHips(g) == 0) {
            if (g == 0)
                addNote(r, ModelNoteKind::ReferenceGroupEmpty,
                        "group 0 has no values: no differences from it", g);
            else
                addNote(r, ModelNoteKind::EmptyGroup,
                        "group " + std::to_string(g) + " has no values", g);
            continue;
        }
        ++groupsWithValues;
        if (p.groupHips(g) == 1)
            addNote(r, ModelNoteKind::OneHipGroup,
                    "group " + std::to_string(g) +
                        " has one hip: its means rest on the covariance pooled over the groups",
                    g);
        for (int t = 0; t < p.followUpCount(); ++t)
            if (p.cellValues(g, t) == 0)
                addNote(r, ModelNoteKind::EmptyCell, cellName(g, t) + " has no values", g, t);
    }
    if (groupsWithValues == 1)
        addNote(r, ModelNoteKind::OneGroupOnly, "one group only: no group differences");
    if (p.counts().hipsWithOneValue > 0)
        addNote(r, ModelNoteKind::HipsWithOneValue,
                std::to_string(p.counts().hipsWithOneValue) +
                    " hips with one value: they inform the means and variances, not the "
                    "correlations");
    // Visits each pair once. Both variances must be identified, so a follow-up without a variance
    // of its own does not bring a note for every partner.
    for (int j = 0; j < p.followUpCount(); ++j)
        for (int k = 0; k < j; ++k)
            if (p.identified(j, j) && p.identified(k, k) && !p.identified(j, k))
                addNote(r, ModelNoteKind::CovarianceNotIdentified,
                        "follow-ups " + std::to_string(k) + " and " + std::to_string(j) +
                            " were never measured on one hip: their covariance is not estimated");
}

// A correlation at +-1 (a pattern's correlation matrix without full rank) or a variance at zero.
bool isSingular(const MmrmProblem& p, const Eigen::MatrixXd& covariance) {
    // Measured against the starting variance, so the limit does not depend on the unit of the
    // values. Unidentified follow-ups are passed over, as their variance carries no information.
    for (int t = 0; t < p.followUpCount(); ++t)
        if (p.identified(t, t) && covariance(t, t) < 1e-10 * p.startingVariances()(t)) return true;
    // Tests only follow-ups that occur together in a pattern, so a covariance that is not
    // identified cannot make the fit singular.
    for (const MmrmPatternBlock& b : p.blocks()) {
        const auto m = static_cast<Eigen::Index>(b.followUps.size());
        Eigen::MatrixXd correlation(m, m);
        for (Eigen::Index j = 0; j < m; ++j)
            for (Eigen::Index k = 0; k < m; ++k) {
                const int fj = b.followUps[static_cast<std::size_t>(j)];
                const int fk = b.followUps[static_cast<std::size_t>(k)];
                correlation(j, k) =
                    covariance(fj, fk) / std::sqrt(covariance(fj, fj) * covariance(fk, fk));
            }
        const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen(correlation,
                                                                   Eigen::EigenvaluesOnly);
        // Eigenvalues come in ascending order, so the first is the smallest. For two follow-ups
        // they are 1 - r and 1 + r in absolute correlation r: 0.99999 leaves 1e-5 and passes,
        // 0.9999999 leaves 1e-7 and is singular. The negated test counts NaN as singular too.
        if (!(eigen.eigenvalues()(0) > 1e-6)) return true;
    }
    return false;
}

// Satterthwaite's basis in the identified elements of the covariance itself.
SatterthwaiteBasis covarianceBasis(const MmrmProblem& p, const Eigen::MatrixXd& covariance,
                                   const StopCheck& stopped) {
    // Each identified element once, from the lower triangle. The others are held at their fitted
    // value, since the criterion has no information on them.
    std::vector<std::pair<int, int>> elements;
    for (int j = 0; j < p.followUpCount(); ++j)
        for (int k = 0; k <= j; ++k)
            if (p.identified(j, k)) elements.emplace_back(j, k);
    const auto n = static_cast<Eigen::Index>(elements.size());
    Eigen::VectorXd at(n), steps(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const auto [j, k] = elements[static_cast<std::size_t>(i)];
        at(i) = covariance(j, k);
        // A thousandth of the product of the two standard deviations: a variance of 4 moves by
        // 0.004. A covariance near zero still gets a usable step, which one relative to its own
        // value would not give.
        steps(i) = 1e-3 * std::sqrt(covariance(j, j) * covariance(k, k));
    }
    auto withElements = [&](const Eigen::VectorXd& x) {
        Eigen::MatrixXd c = covariance;
        for (Eigen::Index i = 0; i < n; ++i) {
            const auto [j, k] = elements[static_cast<std::size_t>(i)];
            // Writes both halves, so the matrix stays symmetric.
            c(j, k) = c(k, j) = x(i);
        }
        return c;
    };
    auto deviance = [&](const Eigen::VectorXd& x) {
        // Each evaluation asks for a stop. The exception leaves through satterthwaiteBasis(), so
        // no half-computed basis gets into a result.
        throwIfStopped(stopped);
        const auto e = p.evaluate(withElements(x));
        // A step may leave the region where the criterion can be evaluated; NaN reports that
        // through a callback that has to return a number.
        return e ? e->deviance : std::nan("");
    };
    auto fixedCovariance = [&](const Eigen::VectorXd& x) {
        throwIfStopped(stopped);
        const auto e = p.evaluate(withElements(x));
        return e ? e->fixedCovariance
                 : Eigen::MatrixXd::Constant(p.fixedEffectCount(), p.fixedEffectCount(),
                                             std::nan(""));
    };
    return satterthwaiteBasis(deviance, fixedCovariance, at, steps);
}

Eigen::VectorXd unit(int size, int column) {
    Eigen::VectorXd c = Eigen::VectorXd::Zero(size);
    c(column) = 1;
    return c;
}

// Appends one entry per cell, group by group and follow-up by follow-up, even where the cell has
// no estimate. fitWithoutVariation() finds entries by this position, so none may be skipped or
// reordered.
void fillEstimates(const MmrmProblem& p, const Eigen::VectorXd& beta,
                   const SatterthwaiteBasis& basis, MmrmResult& r) {
    const int n = p.fixedEffectCount();
    for (int g = 0; g < p.groupCount(); ++g)
        for (int t = 0; t < p.followUpCount(); ++t) {
            MmrmMean m{g, t, p.cellValues(g, t), std::nullopt};
            if (p.cellColumn(g, t) >= 0)
                m.mean = estimateContrast(beta, basis, unit(n, p.cellColumn(g, t)));
            r.means.push_back(m);
        }
    // Differences start at group 1, so group g at follow-up t is entry (g - 1) * followUpCount +
    // t.
    for (int g = 1; g < p.groupCount(); ++g)
        for (int t = 0; t < p.followUpCount(); ++t) {
            MmrmDifference d{g, t, std::nullopt};
            // Needs both cells. The contrast holds +1 and -1, so the standard error takes in the
            // covariance between the two means rather than adding their variances.
            if (p.cellColumn(g, t) >= 0 && p.cellColumn(0, t) >= 0)
                d.difference = estimateContrast(
                    beta, basis, unit(n, p.cellColumn(g, t)) - unit(n, p.cellColumn(0, t)));
            r.differences.push_back(d);
        }
}

// Stores the full square row by row but counts each element once: three follow-ups, all
// identified, give nine entries and six variance parameters.
void fillCovariance(const MmrmProblem& p, const Eigen::MatrixXd& covariance, MmrmResult& r) {
    for (int j = 0; j < p.followUpCount(); ++j)
        for (int k = 0; k < p.followUpCount(); ++k) {
            r.covariance.push_back(p.identified(j, k) ? std::optional(covariance(j, k))
                                                      : std::nullopt);
            if (p.identified(j, k) && j >= k) ++r.varianceParameters;
        }
}

// The search also ends once its best point is a singular covariance: the REML criterion then
// falls without end towards the boundary (a variance to zero, a correlation to +-1), and going
// on only moves the estimates by rounding while the evaluations run to the limit.
BoundedMinimum minimiseDeviance(const MmrmProblem& p, const LogCholesky& parametrisation,
                                const StopCheck& stopped) {
    const int n = parametrisation.parameterCount();
    std::vector<double> lower, upper;
    for (int i = 0; i < n; ++i) {
        // exp(+-20) spans any variance ratio a migration series has; beyond is singular.
        lower.push_back(parametrisation.isDiagonal(i) ? -20 : -1e3);
        upper.push_back(parametrisation.isDiagonal(i) ? 20 : 1e3);
    }
    int evaluations = 0;
    // The best point is tracked here because the singularity test has to run during the search,
    // before the optimiser returns its minimum, and the latest point may be a poor trial.
    double best = std::numeric_limits<double>::infinity();
    std::vector<double> bestAt;
    bool singular = false;
    auto deviance = [&](const std::vector<double>& x) {
        const Eigen::MatrixXd covariance = parametrisation.covariance(x);
        const auto e = p.evaluate(covariance);
        // Failed evaluations return before the counter, so they do not advance the schedule of the
        // singularity test.
        if (!e) return std::nan("");
        if (e->deviance < best) {
            best = e->deviance;
            bestAt = x;
        }
        // After the first quadratic model (2n + 1 points), every n + 1 evaluations.
        if (++evaluations > 2 * n + 1 && evaluations % (n + 1) == 0)
            singular = isSingular(p, parametrisation.covariance(bestAt));
        return e->deviance;
    };
    // The optimiser has one way to be interrupted, so a singular best point is passed to it as a
    // stop.
    const StopCheck stopOrSingular = [&] { return singular || stopRequested(stopped); };
    // Starts at zero, the diagonal matrix of the starting variances, since exp(0) is 1.
    BoundedMinimum minimum = minimiseBounded(
        deviance, std::vector<double>(static_cast<std::size_t>(n), 0.0), lower, upper,
        std::vector<double>(static_cast<std::size_t>(n), 0.2), stopOrSingular);
    // Separates the two reasons for stopping: a request from outside ends the whole fit, while a
    // singular best point is a usable result, so its flag is cleared and the fit goes on.
    if (minimum.stopped && !singular) throw FitStopped{};
    minimum.stopped = false;
    return minimum;
}

MmrmResult fitProblem(const MmrmProblem& p, int groupCount, int followUpCount,
                      const StopCheck& stopped) {
    MmrmResult r;
    r.groupCount = groupCount;
    r.followUpCount = followUpCount;
    r.counts = p.counts();
    r.fixedEffects = p.fixedEffectCount();
    if (p.valueCount() == 0) {
        addNote(r, ModelNoteKind::NoValues, "no values");
        return r;
    }
    describeData(p, r);
    // Each covariance element needs a degree of freedom left over by the cell means.
    if (p.identifiedElements() > p.valueCount() - p.fixedEffectCount()) {
        addNote(r, ModelNoteKind::TooFewValues,
                "fewer values beyond one per cell than covariance elements: the covariance "
                "cannot be estimated");
        return r;
    }
    const LogCholesky parametrisation(p.startingVariances());
    const BoundedMinimum minimum = minimiseDeviance(p, parametrisation, stopped);
    r.evaluations = minimum.evaluations;
    const Eigen::MatrixXd covariance = parametrisation.covariance(minimum.x);
    // Evaluated once more at the optimum, because the search kept only the deviance and the means
    // and their covariance are needed now.
    const auto detail = p.evaluate(covariance);
    if (!detail) {
        addNote(r, ModelNoteKind::NotConverged, "the REML criterion could not be evaluated");
        return r;
    }
    r.remlLogLikelihood = -detail->deviance / 2;
    fillCovariance(p, covariance, r);
    r.status = FitStatus::Converged;
    SatterthwaiteBasis basis;
    // Set before the cases below, so that fillEstimates() has the covariance of the means also
    // where no Satterthwaite basis is computed.
    basis.fixedCovariance = detail->fixedCovariance;
    // Comes before the test for convergence: at the boundary the curvature is no guide to
    // precision, even if the optimiser converged.
    if (isSingular(p, covariance)) {
        r.status = FitStatus::Singular;
        addNote(r, ModelNoteKind::SingularFit,
                "singular fit: a variance at zero or a correlation at +-1; the means stand, "
                "their degrees of freedom cannot be computed");
    } else if (minimum.converged) {
        // Away from the optimum the curvature says nothing about the estimates' precision.
        basis = covarianceBasis(p, covariance, stopped);
        if (!basis.valid)
            addNote(r, ModelNoteKind::DegreesOfFreedomUnavailable,
                    "the REML criterion is not curved upwards at the estimate: no degrees of "
                    "freedom");
    }
    // A search ended by the singularity test arrives here unconverged as well; it keeps the status
    // Singular and carries both notes.
    if (!minimum.converged) {
        // A criterion that grows without end towards a singular covariance stops the
        // optimiser by its limit: singular is then the status that explains it.
        if (r.status != FitStatus::Singular) r.status = FitStatus::NotConverged;
        addNote(r, ModelNoteKind::NotConverged, "the optimiser stopped before converging");
    }
    fillEstimates(p, detail->beta, basis, r);
    return r;
}

// Degrees of freedom, interval and p-value stay empty.
ModelEstimate exactEstimate(double value) {
    ModelEstimate e;
    e.estimate = value;
    e.standardError = std::nan("");
    return e;
}

// Follow-ups without variation between hips have a covariance of zero, where the REML criterion
// grows without bound: their means are the cells' values, exact, and the other follow-ups are
// fitted on their own (the limit of the whole model, since a follow-up that does not vary says
// nothing about the others).
MmrmResult fitWithoutVariation(const std::vector<MmrmValue>& values, int groupCount,
                               int followUpCount, const std::vector<bool>& without,
                               const StopCheck& stopped) {
    // The problem over all follow-ups serves the counts, the notes and the question of which
    // elements are identified; it is never fitted here.
    const MmrmProblem p(values, groupCount, followUpCount);
    MmrmResult r;
    r.groupCount = groupCount;
    r.followUpCount = followUpCount;
    r.counts = p.counts();
    r.fixedEffects = p.fixedEffectCount();
    describeData(p, r);
    // Maps each follow-up to its index in the reduced fit, -1 if it does not vary: with only the
    // second of three constant the map is 0, -1, 1 and varying ends at 2.
    std::vector<int> varyingIndex(static_cast<std::size_t>(followUpCount), -1);
    int varying = 0;
    for (int t = 0; t < followUpCount; ++t) {
        if (!without[static_cast<std::size_t>(t)]) {
            varyingIndex[static_cast<std::size_t>(t)] = varying++;
            continue;
        }
        addNote(r, ModelNoteKind::NoVariation,
                "no variation between hips at follow-up " + std::to_string(t) +
                    ": the means there are the values, without standard error",
                std::nullopt, t);
    }
    std::vector<MmrmValue> rest;
    std::vector<double> cellSum(static_cast<std::size_t>(groupCount * followUpCount), 0);
    for (const MmrmValue& v : values) {
        cellSum[static_cast<std::size_t>(v.group * followUpCount + v.followUp)] += v.value;
        // Only the follow-up is renumbered; hip and group keep their indices, so the reduced fit
        // has the same groups.
        if (const int t = varyingIndex[static_cast<std::size_t>(v.followUp)]; t >= 0)
            rest.push_back({v.hip, v.group, t, v.value});
    }
    MmrmResult fit;
    if (!rest.empty()) {
        fit = fitProblem(MmrmProblem(rest, groupCount, varying), groupCount, varying, stopped);
        // Copies only the notes on the fit itself. Those on the data were already made above for
        // all follow-ups, and the reduced fit's would name follow-ups by their new numbers.
        for (const ModelNote& note : fit.notes)
            if (note.kind == ModelNoteKind::TooFewValues ||
                note.kind == ModelNoteKind::SingularFit ||
                note.kind == ModelNoteKind::NotConverged ||
                note.kind == ModelNoteKind::DegreesOfFreedomUnavailable)
                r.notes.push_back(note);
        r.evaluations = fit.evaluations;
    }
    // A variance at zero is a singular fit whatever the other follow-ups give.
    r.status = rest.empty() || fit.status == FitStatus::NotFitted ? FitStatus::NotFitted
               : fit.status == FitStatus::Converged               ? FitStatus::Singular
                                                                  : fit.status;
    const auto exactMean = [&](int g, int t) -> std::optional<ModelEstimate> {
        // An empty cell has no mean; testing first also avoids dividing by zero.
        if (p.cellValues(g, t) == 0) return std::nullopt;
        return exactEstimate(cellSum[static_cast<std::size_t>(g * followUpCount + t)] /
                             p.cellValues(g, t));
    };
    for (int g = 0; g < groupCount; ++g)
        for (int t = 0; t < followUpCount; ++t) {
            MmrmMean m{g, t, p.cellValues(g, t), std::nullopt};
            const int v = varyingIndex[static_cast<std::size_t>(t)];
            // The reduced fit has varying entries per group: with two varying follow-ups, group 1
            // at new index 1 is entry 3. Its means are empty when it returned before estimating
            // anything, and the cell then stays without one.
            if (v < 0)
                m.mean = exactMean(g, t);
            else if (!fit.means.empty())
                m.mean = fit.means[static_cast<std::size_t>(g * varying + v)].mean;
            r.means.push_back(m);
        }
    for (int g = 1; g < groupCount; ++g)
        for (int t = 0; t < followUpCount; ++t) {
            MmrmDifference d{g, t, std::nullopt};
            const int v = varyingIndex[static_cast<std::size_t>(t)];
            if (v < 0) {
                // Both cells must have values, otherwise the difference stays empty.
                const auto a = exactMean(g, t), b = exactMean(0, t);
                if (a && b) d.difference = exactEstimate(a->estimate - b->estimate);
            } else if (!fit.differences.empty()) {
                d.difference =
                    fit.differences[static_cast<std::size_t>((g - 1) * varying + v)].difference;
            }
            r.differences.push_back(d);
        }
    for (int j = 0; j < followUpCount; ++j)
        for (int k = 0; k < followUpCount; ++k) {
            const int vj = varyingIndex[static_cast<std::size_t>(j)];
            const int vk = varyingIndex[static_cast<std::size_t>(k)];
            std::optional<double> c;
            // A follow-up that does not vary has zero variance and zero covariance with every
            // other. An identified zero is a stated value and counts as a variance parameter; the
            // rest comes from the reduced fit's square.
            if (vj < 0 || vk < 0)
                c = p.identified(j, k) ? std::optional(0.0) : std::nullopt;
            else if (!fit.covariance.empty())
                c = fit.covariance[static_cast<std::size_t>(vj * varying + vk)];
            r.covariance.push_back(c);
            if (c && j >= k) ++r.varianceParameters;
        }
    return r;
}

// A fit that broke down numerically: a mean further outside the values than their range, or a
// log-likelihood beyond what any spread of variances gives (each value adds log(2 pi sigma^2)
// and a squared residual over sigma^2 to -2 log L).
void guardEstimates(const std::vector<MmrmValue>& values, MmrmResult& r) {
    // Reads the first value, so the list must not be empty; fitMmrm() checks that.
    double lowest = values.front().value, highest = lowest, scale = 0;
    for (const MmrmValue& v : values) {
        lowest = std::min(lowest, v.value);
        highest = std::max(highest, v.value);
        scale = std::max(scale, std::abs(v.value));
    }
    // Means may lie one full range beyond the values: for values from 0 to 4, between -4 and 8.
    // When all values are equal the range is zero, and the second term leaves room for rounding.
    const double allowance = std::max(highest - lowest, kNegligibleVariation * scale);
    const auto outside = [&](const std::optional<ModelEstimate>& e) {
        // Written as a negation so that a NaN estimate counts as outside.
        return e && !(e->estimate >= lowest - allowance && e->estimate <= highest + allowance);
    };
    // The limit is 1000 per value, so 50 values allow up to 50000 either way.
    // fitWithoutVariation() passes on no log-likelihood, so its results are judged by their means
    // alone.
    const bool absurdCriterion =
        r.remlLogLikelihood && !(std::abs(*r.remlLogLikelihood) <= 1e3 * r.counts.values);
    if (!absurdCriterion && std::none_of(r.means.begin(), r.means.end(),
                                         [&](const MmrmMean& m) { return outside(m.mean); }))
        return;
    r.status = FitStatus::NotConverged;
    addNote(r, ModelNoteKind::Unreliable,
            "the fit broke down numerically (a mean far outside the values or a log-likelihood "
            "beyond reason): no estimates are given");
    // The entries keep their group, follow-up and count and lose only the estimate, so the layout
    // of the result holds.
    for (MmrmMean& m : r.means) m.mean.reset();
    for (MmrmDifference& d : r.differences) d.difference.reset();
    r.covariance.clear();
    r.varianceParameters = 0;
    r.remlLogLikelihood.reset();
}

}  // namespace

MmrmResult fitMmrm(const std::vector<MmrmValue>& values, int groupCount, int followUpCount,
                   const StopCheck& stopped) {
    const std::vector<bool> without = followUpsWithoutVariation(values, groupCount, followUpCount);
    // Built outside the try block because the handler still needs its counts.
    const MmrmProblem p(values, groupCount, followUpCount);
    try {
        // A single follow-up without variation is enough to take the split path.
        MmrmResult r =
            std::find(without.begin(), without.end(), true) == without.end()
                ? fitProblem(p, groupCount, followUpCount, stopped)
                : fitWithoutVariation(values, groupCount, followUpCount, without, stopped);
        if (!values.empty()) guardEstimates(values, r);
        return r;
    } catch (const FitStopped&) {
        // Starts from a fresh result, so nothing estimated before the stop gets out. Other
        // exceptions, such as those for invalid input, pass to the caller.
        MmrmResult r;
        r.groupCount = groupCount;
        r.followUpCount = followUpCount;
        r.counts = p.counts();
        r.stopped = true;
        return r;
    }
}

std::optional<MmrmEvaluation> evaluateMmrm(const std::vector<MmrmValue>& values, int groupCount,
                                           int followUpCount,
                                           const std::vector<double>& covariance) {
    const MmrmProblem p(values, groupCount, followUpCount);
    if (covariance.size() != static_cast<std::size_t>(followUpCount * followUpCount))
        throw std::invalid_argument("mixed model: covariance of the wrong size");
    // The input is row by row and Eigen maps column by column, hence the transpose.
    const Eigen::MatrixXd c =
        Eigen::Map<const Eigen::MatrixXd>(covariance.data(), followUpCount, followUpCount)
            .transpose();
    const auto detail = p.evaluate(c);
    if (!detail) return std::nullopt;
    MmrmEvaluation e;
    e.remlLogLikelihood = -detail->deviance / 2;
    // Only the covariance of the means is set; the curvature is not computed at a covariance that
    // need not be an optimum.
    SatterthwaiteBasis basis;
    basis.fixedCovariance = detail->fixedCovariance;
    // A scratch result for fillEstimates(), of which only the means are kept.
    MmrmResult cells;
    fillEstimates(p, detail->beta, basis, cells);
    e.means = std::move(cells.means);
    return e;
}

}  // namespace oskaplot
