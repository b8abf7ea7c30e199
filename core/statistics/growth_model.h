// The growth model of one series over continuous time: value ~ group * f(t) + (1 + f(t) | hip),
// with the time function f chosen among candidates by the AIC of maximum-likelihood fits and
// the chosen one fitted by REML; Satterthwaite's degrees of freedom.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/jobs/stop_check.h"
#include "core/statistics/mixed_model_types.h"

namespace oskaplot {

// One value in long format: a radiograph after the baseline, its months since the first
// radiograph and its value relative to the baseline. Groups are indices from 0.
struct GrowthValue {
    int hip = 0;
    int group = 0;
    double months = 0;
    double value = 0;
};

// f(t): the months; log(1 + months); or a linear spline with a knot at 12 months, the two
// terms min(t, 12) and max(t - 12, 0) (the slopes before and after the knot). Each term has a
// random slope per hip besides the random intercept.
enum class TimeFunction { Months, LogMonths, Spline12 };

const char* timeFunctionName(TimeFunction f);  // "months", "log(1 + months)", "spline, knot 12"
std::vector<TimeFunction> allTimeFunctions();

// A term of the fixed effects, in the order of R's model formula value ~ group * f: the
// intercept (of the reference group), each group's difference in intercept, each time term,
// then each group's difference in each time term.
struct GrowthFixedEffect {
    std::string name;          // e.g. "(Intercept)", "group 2", "months", "group 2 x months"
    std::optional<int> group;  // the group whose difference from the reference it is
    int timeTerm = 0;          // 0 the intercept, 1 or 2 the time terms
    std::optional<ModelEstimate> estimate;  // empty for a term the data carry no information on
};

struct GrowthCandidate {
    TimeFunction timeFunction{};
    FitStatus status = FitStatus::NotFitted;  // of its maximum-likelihood fit
    std::optional<double> mlLogLikelihood;
    std::optional<double> aic;  // -2 log L + 2 (fixed effects + variance parameters + 1)
};

// The model's mean of a group at a time, with its confidence band.
struct GrowthCurvePoint {
    int group = 0;
    double months = 0;
    ModelEstimate mean;
};

struct GrowthModelResult {
    FitStatus status = FitStatus::NotFitted;  // of the REML fit of the chosen time function
    std::vector<ModelNote> notes;
    ModelCounts counts;
    int groupCount = 0;
    int referenceGroup = 0;                    // the first group with values
    std::optional<TimeFunction> timeFunction;  // the chosen one
    std::vector<GrowthCandidate> candidates;
    std::vector<GrowthFixedEffect> fixedEffects;
    std::vector<std::string> randomTerms;  // "(Intercept)" and the time terms
    std::vector<double> randomCovariance;  // of the random effects, row by row
    double residualVariance = 0;
    std::vector<double> relativeCholesky;  // its Cholesky factor over sigma, column by column
    std::optional<double> remlLogLikelihood;
    // Group by group, within each group's observed months; a group whose curve needs a fixed
    // effect the data carry no information on has none.
    std::vector<GrowthCurvePoint> curve;
    int evaluations = 0;   // of the REML criterion by the optimiser, for the chosen fit
    bool stopped = false;  // by a stop request: status NotFitted, nothing estimated
};

struct GrowthModelOptions {
    std::vector<TimeFunction> candidates = allTimeFunctions();
    // The months of the mean curves; empty: 25 points from the earliest to the latest value.
    std::vector<double> curveMonths;
    // Asked at every evaluation of a criterion: a stop ends the fit within one evaluation.
    StopCheck stopped;
};

// Throws std::invalid_argument for a group out of range, a hip in two groups or a value or
// time that is not finite (or a negative time).
GrowthModelResult fitGrowthModel(const std::vector<GrowthValue>& values, int groupCount,
                                 const GrowthModelOptions& options = {});

// The REML criterion (-2 log L, sigma profiled out) and the fixed effects at given variance
// parameters (the relative Cholesky factor, column by column), for checking against another
// implementation. Empty where the model cannot be set up.
struct GrowthEvaluation {
    double remlCriterion = 0;
    std::vector<double> fixedEffects;  // every term; dropped ones are zero
};
std::optional<GrowthEvaluation> evaluateGrowthModel(const std::vector<GrowthValue>& values,
                                                    int groupCount, TimeFunction f,
                                                    const std::vector<double>& relativeCholesky);

}  // namespace oskaplot
