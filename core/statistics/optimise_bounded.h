// Minimisation of a smooth function of a few bounded parameters without derivatives (NLopt's
// BOBYQA), as the variance parameters of the mixed models are found.
#pragma once

#include <functional>
#include <vector>

namespace oskaplot {

struct BoundedMinimum {
    std::vector<double> x;
    double value = 0;
    bool converged = false;  // stopped by its tolerance, not by the evaluation limit or a failure
    int evaluations = 0;
};

// `initialStep` sets the scale of each parameter. A non-finite value of `f` counts as a very
// large one, so that the optimiser turns back.
BoundedMinimum minimiseBounded(const std::function<double(const std::vector<double>&)>& f,
                               std::vector<double> start, const std::vector<double>& lower,
                               const std::vector<double>& upper,
                               const std::vector<double>& initialStep);

}  // namespace oskaplot
