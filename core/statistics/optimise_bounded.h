// Minimisation of a smooth function of a few bounded parameters without derivatives (NLopt's
// BOBYQA), as the variance parameters of the mixed models are found.
#pragma once

#include <functional>
#include <vector>

#include "core/jobs/stop_check.h"

namespace oskaplot {

struct BoundedMinimum {
    std::vector<double> x;
    double value = 0;
    bool converged = false;  // stopped by its tolerance, not by the evaluation limit or a failure
    bool stopped = false;    // by `stopped`: `x` is where the search was, not a minimum
    int evaluations = 0;
};

// Thrown by a fit's steps once a stop is requested, and caught at the fit's top: a stopped fit
// returns nothing estimated.
struct FitStopped {};

inline void throwIfStopped(const StopCheck& stopped) {
    if (stopRequested(stopped)) throw FitStopped{};
}

// `initialStep` sets the scale of each parameter. A non-finite value of `f` counts as a very
// large one, so that the optimiser turns back. `stopped` is asked before every evaluation, so
// that a stop ends the search after one more evaluation at most.
BoundedMinimum minimiseBounded(const std::function<double(const std::vector<double>&)>& f,
                               std::vector<double> start, const std::vector<double>& lower,
                               const std::vector<double>& upper,
                               const std::vector<double>& initialStep,
                               const StopCheck& stopped = {});

}  // namespace oskaplot
