// The mixed model for repeated measures of one follow-up series: the mean of each group at each
// follow-up (cell means) with an unstructured covariance of a hip's follow-ups, fitted by REML,
// with Satterthwaite's degrees of freedom.
#pragma once

#include <optional>
#include <vector>

#include "core/jobs/stop_check.h"
#include "core/statistics/mixed_model_types.h"

namespace oskaplot {

// One value in long format. Hips are told apart by `hip` (any numbers), groups and follow-ups
// are indices from 0; group 0 is the one the others are compared with.
struct MmrmValue {
    int hip = 0;
    int group = 0;
    int followUp = 0;
    double value = 0;
};

struct MmrmMean {
    int group = 0, followUp = 0;
    int values = 0;                     // hips with a value in this cell
    std::optional<ModelEstimate> mean;  // empty for an empty cell
};

// Group minus group 0 at one follow-up; empty where either cell is empty.
struct MmrmDifference {
    int group = 0, followUp = 0;
    std::optional<ModelEstimate> difference;
};

struct MmrmResult {
    FitStatus status = FitStatus::NotFitted;
    std::vector<ModelNote> notes;
    ModelCounts counts;
    int groupCount = 0, followUpCount = 0;
    std::vector<MmrmMean> means;              // every group and follow-up, group by group
    std::vector<MmrmDifference> differences;  // every later group and follow-up
    // Follow-ups x follow-ups, row by row; empty where two follow-ups (or a follow-up with
    // itself) were never measured on one hip, so that the data say nothing about it.
    std::vector<std::optional<double>> covariance;
    std::optional<double> remlLogLikelihood;
    int fixedEffects = 0;        // estimable cells
    int varianceParameters = 0;  // identified covariance elements
    int evaluations = 0;         // of the REML criterion by the optimiser
    bool stopped = false;        // by a stop request: status NotFitted, nothing estimated
};

// Throws std::invalid_argument for an index out of range, a hip in two groups, two values of a
// hip at one follow-up or a value that is not finite. `stopped` is asked at every evaluation
// of the REML criterion, so that a stop ends the fit within one evaluation.
MmrmResult fitMmrm(const std::vector<MmrmValue>& values, int groupCount, int followUpCount,
                   const StopCheck& stopped = {});

// The REML log-likelihood and the generalised least-squares cell means at a given covariance
// (follow-ups x follow-ups, row by row): for checking against another implementation. Empty
// when the covariance is not positive definite where it is used.
struct MmrmEvaluation {
    double remlLogLikelihood = 0;
    std::vector<MmrmMean> means;  // estimate and standard error; no df
};
std::optional<MmrmEvaluation> evaluateMmrm(const std::vector<MmrmValue>& values, int groupCount,
                                           int followUpCount,
                                           const std::vector<double>& covariance);

}  // namespace oskaplot
