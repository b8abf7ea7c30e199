// Result values shared by the mixed models of follow-up series: estimates with their Satterthwaite
// degrees of freedom, fit status and the statements about what could not be estimated.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/statistics/sample_statistics.h"

namespace oskaplot {

// A linear combination of the fixed effects. The degrees of freedom are Satterthwaite's; where
// they cannot be computed (a singular MMRM, a fit that did not converge, a curvature that is not
// positive definite, or df below one) the interval and the p-value are empty too, never a
// number that means nothing.
struct ModelEstimate {
    double estimate = 0;
    double standardError = 0;  // not a number where there is none: values without variation
    std::optional<double> degreesOfFreedom;
    std::optional<ConfidenceInterval> interval95;  // estimate -+ t(0.975; df) SE
    std::optional<double> pValue;                  // two-sided, of estimate = 0
};

enum class FitStatus {
    Converged,     // an interior optimum: every estimate has its usual meaning
    Singular,      // a variance at zero or a correlation at +-1: the fixed effects stand (the
                   // optimiser may have stopped by its limit on the way; the notes say so)
    NotConverged,  // the optimiser stopped early: estimates are given for checking only
    NotFitted,     // nothing estimable; the notes say why
};

const char* fitStatusName(FitStatus status);

enum class ModelNoteKind {
    NoValues,                 // no value at all
    OneGroupOnly,             // means only, no group comparison
    EmptyGroup,               // a group without values
    ReferenceGroupEmpty,      // the first group has no values: no differences from it
    EmptyCell,                // a group without values at a follow-up
    OneHipGroup,              // a group of one hip: its means rest on the pooled covariance
    HipsWithOneValue,         // counted, they inform the variances only
    CovarianceNotIdentified,  // two follow-ups never measured on the same hip
    TooFewValues,             // not enough values for the variance parameters
    TimeFunctionNotFitted,    // a candidate time function the data cannot support
    RankDeficient,            // fixed effects without information, left out
    SingularFit,
    NotConverged,
    DegreesOfFreedomUnavailable,
    NoVariation,  // values equal across the hips of every group: estimates exact, without SE
    Unreliable,   // estimates far outside the values or a criterion beyond reason: none given
};

// One statement about a fit. Group and follow-up are indices where the statement concerns one;
// the text names them by index, for logs and tests (a report words its own with the names).
struct ModelNote {
    ModelNoteKind kind{};
    std::optional<int> group;
    std::optional<int> followUp;
    std::string text;
};

// A hip's values and their count, as the fits report what they used.
struct ModelCounts {
    int hips = 0;
    int values = 0;
    int hipsWithOneValue = 0;
};

bool hasNote(const std::vector<ModelNote>& notes, ModelNoteKind kind);

}  // namespace oskaplot
