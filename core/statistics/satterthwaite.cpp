/*
 * Gives linear combinations of the fixed effects their uncertainty from finite differences taken
 * at the fitted variance parameters. satterthwaiteBasis does the costly part once, calling the
 * deviance and covariance functions at many shifted points; satterthwaiteDf and estimateContrast
 * then need only matrix products for each contrast. A basis whose Hessian fails keeps its fixed
 * covariance but stays invalid, so a contrast still has an estimate and a standard error and loses
 * only its df, interval and p-value.
 */
#include "core/statistics/satterthwaite.h"

#include <cmath>

#include "core/statistics/student_t.h"

namespace oskaplot {
namespace {

Eigen::VectorXd shifted(const Eigen::VectorXd& x, Eigen::Index i, double hi, Eigen::Index j = -1,
                        double hj = 0) {
    Eigen::VectorXd y = x;
    y(i) += hi;
    if (j >= 0) y(j) += hj;
    return y;
}

// Takes 1 + 2n² evaluations of `f`, 9 for two parameters. Each entry of `h` must be nonzero, and
// `f` must accept points that far to either side of `x`.
Eigen::MatrixXd hessianByDifferences(const DevianceFunction& f, const Eigen::VectorXd& x,
                                     const Eigen::VectorXd& h) {
    const Eigen::Index n = x.size();
    const double f0 = f(x);
    Eigen::MatrixXd hessian(n, n);
    for (Eigen::Index i = 0; i < n; ++i) {
        hessian(i, i) = (f(shifted(x, i, h(i))) - 2 * f0 + f(shifted(x, i, -h(i)))) / (h(i) * h(i));
        for (Eigen::Index j = 0; j < i; ++j) {
            const double value =
                (f(shifted(x, i, h(i), j, h(j))) - f(shifted(x, i, h(i), j, -h(j))) -
                 f(shifted(x, i, -h(i), j, h(j))) + f(shifted(x, i, -h(i), j, -h(j)))) /
                (4 * h(i) * h(j));
            hessian(i, j) = hessian(j, i) = value;
        }
    }
    return hessian;
}

std::vector<Eigen::MatrixXd> gradientByDifferences(const FixedCovarianceFunction& phi,
                                                   const Eigen::VectorXd& x,
                                                   const Eigen::VectorXd& h) {
    std::vector<Eigen::MatrixXd> gradient;
    for (Eigen::Index k = 0; k < x.size(); ++k)
        gradient.push_back((phi(shifted(x, k, h(k))) - phi(shifted(x, k, -h(k)))) / (2 * h(k)));
    return gradient;
}

}  // namespace

SatterthwaiteBasis satterthwaiteBasis(const DevianceFunction& deviance,
                                      const FixedCovarianceFunction& fixedCovariance,
                                      const Eigen::VectorXd& at, const Eigen::VectorXd& steps) {
    SatterthwaiteBasis basis;
    basis.fixedCovariance = fixedCovariance(at);
    const Eigen::VectorXd half = steps / 2;
    // The leading error of a central difference goes with the square of the step, so halving the
    // step quarters it and 4 * fine - coarse cancels it; the division by 3 restores the scale.
    const Eigen::MatrixXd hessian =
        (4 * hessianByDifferences(deviance, at, half) - hessianByDifferences(deviance, at, steps)) /
        3;
    const auto coarse = gradientByDifferences(fixedCovariance, at, steps);
    const auto fine = gradientByDifferences(fixedCovariance, at, half);
    // For a cubed parameter at 1 with step 1, coarse is 4 and fine 3.25, and (13 - 4) / 3 gives
    // the exact derivative 3.
    for (std::size_t k = 0; k < coarse.size(); ++k)
        basis.covarianceGradient.push_back((4 * fine[k] - coarse[k]) / 3);
    if (!hessian.allFinite()) return basis;
    const Eigen::LLT<Eigen::MatrixXd> llt(hessian);
    // The Cholesky factorisation needs a positive definite matrix: a deviance that curves
    // downwards in some direction ends here, with `valid` still false.
    if (llt.info() != Eigen::Success) return basis;
    basis.parameterCovariance =
        2 * llt.solve(Eigen::MatrixXd::Identity(hessian.rows(), hessian.cols()));
    basis.valid = true;
    return basis;
}

std::optional<double> satterthwaiteDf(const SatterthwaiteBasis& basis,
                                      const Eigen::VectorXd& contrast) {
    if (!basis.valid) return std::nullopt;
    const double variance = contrast.dot(basis.fixedCovariance * contrast);
    Eigen::VectorXd g(static_cast<Eigen::Index>(basis.covarianceGradient.size()));
    for (std::size_t k = 0; k < basis.covarianceGradient.size(); ++k)
        g(static_cast<Eigen::Index>(k)) = contrast.dot(basis.covarianceGradient[k] * contrast);
    const double denominator = g.dot(basis.parameterCovariance * g);
    // Written as negated comparisons so that NaN is refused too.
    if (!(denominator > 0) || !(variance > 0)) return std::nullopt;
    // A variance of 0.5 with a denominator of 0.05 gives 2 * 0.25 / 0.05 = 10.
    const double df = 2 * variance * variance / denominator;
    // Below one degree of freedom the estimate's variance rests on less information than one
    // value gives: no df, rather than an interval of no use.
    if (!std::isfinite(df) || df < 1) return std::nullopt;
    return df;
}

ModelEstimate estimateContrast(const Eigen::VectorXd& beta, const SatterthwaiteBasis& basis,
                               const Eigen::VectorXd& contrast) {
    ModelEstimate e;
    e.estimate = contrast.dot(beta);
    e.standardError = std::sqrt(std::max(0.0, contrast.dot(basis.fixedCovariance * contrast)));
    e.degreesOfFreedom = satterthwaiteDf(basis, contrast);
    if (e.degreesOfFreedom && e.standardError > 0) {
        const double half = studentTQuantile(0.975, *e.degreesOfFreedom) * e.standardError;
        e.interval95 = ConfidenceInterval{e.estimate - half, e.estimate + half};
        const double t = std::abs(e.estimate) / e.standardError;
        // Doubling the lower tail at -t keeps the digits of a very small p-value, which 1 - P(T <=
        // t) would lose.
        e.pValue = 2 * studentTCdf(-t, *e.degreesOfFreedom);
    }
    return e;
}

}  // namespace oskaplot
