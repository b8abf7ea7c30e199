// Satterthwaite's degrees of freedom of linear combinations of the fixed effects of a mixed
// model, from numerical derivatives at the estimated variance parameters.
#pragma once

#include <Eigen/Dense>
#include <functional>
#include <optional>
#include <vector>

#include "core/statistics/mixed_model_types.h"

namespace oskaplot {

// With Phi(theta) the covariance of the fixed effects and A the asymptotic covariance of the
// variance parameters theta (twice the inverse Hessian of the REML deviance -2 log L), the
// combination c'beta has df = 2 (c' Phi c)^2 / (g' A g), g_k = c' (dPhi / dtheta_k) c.
struct SatterthwaiteBasis {
    Eigen::MatrixXd fixedCovariance;                  // Phi at the estimate
    Eigen::MatrixXd parameterCovariance;              // A
    std::vector<Eigen::MatrixXd> covarianceGradient;  // dPhi / dtheta_k
    bool valid = false;                               // the Hessian was positive definite
};

using DevianceFunction = std::function<double(const Eigen::VectorXd&)>;
using FixedCovarianceFunction = std::function<Eigen::MatrixXd(const Eigen::VectorXd&)>;

// Central differences with steps `steps` and half of them, combined by Richardson's
// extrapolation (error of fourth order in the step).
SatterthwaiteBasis satterthwaiteBasis(const DevianceFunction& deviance,
                                      const FixedCovarianceFunction& fixedCovariance,
                                      const Eigen::VectorXd& at, const Eigen::VectorXd& steps);

// Empty where the basis is not valid or the df would be below one.
std::optional<double> satterthwaiteDf(const SatterthwaiteBasis& basis,
                                      const Eigen::VectorXd& contrast);

// c'beta with its standard error, and where the df exist, the 95 % interval and the p-value.
ModelEstimate estimateContrast(const Eigen::VectorXd& beta, const SatterthwaiteBasis& basis,
                               const Eigen::VectorXd& contrast);

}  // namespace oskaplot
