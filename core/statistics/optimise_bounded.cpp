#include "core/statistics/optimise_bounded.h"

#include <cmath>
#include <nlopt.hpp>

namespace oskaplot {
namespace {

constexpr double kRefused = 1e100;

struct Objective {
    const std::function<double(const std::vector<double>&)>* f;
    const StopCheck* stopped;
    nlopt::opt* optimiser;
    int evaluations = 0;
};

double callObjective(const std::vector<double>& x, std::vector<double>& /*gradient*/, void* data) {
    auto* objective = static_cast<Objective*>(data);
    if (stopRequested(*objective->stopped)) {
        // The optimiser returns before its next evaluation and reports the forced stop.
        objective->optimiser->force_stop();
        return kRefused;
    }
    ++objective->evaluations;
    const double value = (*objective->f)(x);
    return std::isfinite(value) ? value : kRefused;
}

}  // namespace

BoundedMinimum minimiseBounded(const std::function<double(const std::vector<double>&)>& f,
                               std::vector<double> start, const std::vector<double>& lower,
                               const std::vector<double>& upper,
                               const std::vector<double>& initialStep, const StopCheck& stopped) {
    const auto n = static_cast<unsigned>(start.size());
    BoundedMinimum result;
    if (n == 0) {
        if (stopRequested(stopped)) {
            result.x = std::move(start);
            result.stopped = true;
            return result;
        }
        result.value = f(start);
        result.converged = true;
        return result;
    }
    // Tolerances far below what the estimates are reported to, so that the optimum does not
    // depend on where the search started.
    nlopt::opt optimiser(nlopt::LN_BOBYQA, n);
    Objective objective{&f, &stopped, &optimiser};
    optimiser.set_lower_bounds(lower);
    optimiser.set_upper_bounds(upper);
    optimiser.set_initial_step(initialStep);
    optimiser.set_ftol_abs(1e-13);
    optimiser.set_xtol_rel(1e-11);
    // Some thirty times what a well-posed fit needs; a criterion without a finite optimum stops
    // here and is reported as not converged.
    optimiser.set_maxeval(500 + 50 * static_cast<int>(n * n));
    optimiser.set_min_objective(callObjective, &objective);
    double value = 0;
    nlopt::result code = nlopt::FAILURE;
    try {
        code = optimiser.optimize(start, value);
    } catch (const nlopt::roundoff_limited&) {
        // The tolerance was below what rounding allows: the point reached is the optimum.
        code = nlopt::SUCCESS;
        value = f(start);
    } catch (const nlopt::forced_stop&) {
        result.stopped = true;
        code = nlopt::FORCED_STOP;
    } catch (const std::exception&) {
        code = nlopt::FAILURE;
        value = f(start);
    }
    result.x = std::move(start);
    result.value = value;
    result.evaluations = objective.evaluations;
    result.converged = code == nlopt::SUCCESS || code == nlopt::FTOL_REACHED ||
                       code == nlopt::XTOL_REACHED || code == nlopt::STOPVAL_REACHED;
    return result;
}

}  // namespace oskaplot
