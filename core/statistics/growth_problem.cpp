/*
 * Reduces the values of one series to cross-products once, so that the criterion can be evaluated
 * at many variance parameters without touching the rows again. The constructor checks the values,
 * lays out the fixed-effect columns, scales the random terms, drops columns without information,
 * centres the values and sums the products per hip. From these sums evaluate() solves for the
 * fixed effects at one relative Cholesky factor, and the deviance functions turn its result into
 * -2 log L. An optimiser's parameters pass through scaledLambda() on the way in and theta() on the
 * way back.
 */
#include "core/statistics/growth_problem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <stdexcept>
#include <unordered_map>

namespace oskaplot {
namespace {

constexpr double kKnotMonths = 12;

void checkValue(const GrowthValue& v, int groupCount) {
    if (v.group < 0 || v.group >= groupCount)
        throw std::invalid_argument("growth model: group index out of range");
    // NaN compares false with < 0, so the finite test is what rejects a time that is not a number.
    if (!std::isfinite(v.value) || !std::isfinite(v.months) || v.months < 0)
        throw std::invalid_argument("growth model: value or time not finite");
}

// One name per term of timeTerms(), in the same order: buildColumns() makes a column of each name
// and designRow() fills it by position.
std::vector<std::string> termNames(TimeFunction f) {
    if (f == TimeFunction::Spline12) return {"months to 12", "months after 12"};
    return {timeFunctionName(f)};
}

}  // namespace

GrowthProblem::GrowthProblem(const std::vector<GrowthValue>& values, int groupCount, TimeFunction f)
    : f_(f), randomTerms_(f == TimeFunction::Spline12 ? 3 : 2) {
    if (groupCount < 1) throw std::invalid_argument("growth model: no groups");
    std::unordered_map<int, int> hipIndex;
    std::vector<int> hipGroup;
    std::set<int> present;
    for (const GrowthValue& v : values) {
        checkValue(v, groupCount);
        // Hips get dense indices in the order they first appear: hips 7, 3, 7 become 0, 1, 0. The
        // first value fixes the hip's group and later ones must agree.
        const auto [it, inserted] = hipIndex.try_emplace(v.hip, static_cast<int>(hipGroup.size()));
        if (inserted)
            hipGroup.push_back(v.group);
        else if (hipGroup[static_cast<std::size_t>(it->second)] != v.group)
            throw std::invalid_argument("growth model: a hip in two groups");
        present.insert(v.group);
    }
    // Without values there are no columns and groupDummy_ stays empty, so designRow() needs a
    // problem with at least one value.
    if (values.empty()) return;
    groupDummy_.assign(static_cast<std::size_t>(groupCount), -1);
    // The set iterates in ascending order, which makes the lowest group present the reference.
    buildColumns({present.begin(), present.end()});
    const auto n = static_cast<Eigen::Index>(values.size());
    const auto q = static_cast<Eigen::Index>(randomTerms_);
    Eigen::MatrixXd x(n, static_cast<Eigen::Index>(columns_.size()));
    Eigen::MatrixXd z(n, q);
    y_.resize(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const GrowthValue& v = values[static_cast<std::size_t>(i)];
        x.row(i) = designRow(v.group, v.months).transpose();
        z(i, 0) = 1;
        const auto terms = timeTerms(v.months);
        for (Eigen::Index k = 1; k < q; ++k) z(i, k) = terms[static_cast<std::size_t>(k - 1)];
        y_(i) = v.value;
    }
    // Random terms scaled to a root mean square of one, so that the optimiser's parameters
    // are of order one whatever the time unit.
    termScale_.assign(static_cast<std::size_t>(q), 1.0);
    for (Eigen::Index k = 1; k < q; ++k) {
        const double rms = std::sqrt(z.col(k).squaredNorm() / static_cast<double>(n));
        const double mean = z.col(k).mean();
        const double variance = z.col(k).squaredNorm() / static_cast<double>(n) - mean * mean;
        // The comparison is also false for a term that is zero throughout, such as the spline's
        // second term when no value lies beyond 12 months. Its scale then stays 1, which avoids
        // dividing by zero.
        if (!(variance > 1e-12 * rms * rms)) timeTermsVary_ = false;
        termScale_[static_cast<std::size_t>(k)] = rms > 0 ? rms : 1;
        z.col(k) /= termScale_[static_cast<std::size_t>(k)];
    }
    // Fills kept_, which sizes every product below. It sees the unscaled time terms, so the fixed
    // effects stay per unit of the original term.
    keepInformativeColumns(x);
    Eigen::MatrixXd xk(n, keptColumns());
    for (int j = 0; j < keptColumns(); ++j) xk.col(j) = x.col(kept_[static_cast<std::size_t>(j)]);
    // Centred values: the intercept takes the mean back; the sums of squares keep their digits.
    yMean_ = y_.mean();
    // The intercept column comes first and is always kept, so centring shifts only its
    // coefficient; yMean() has to be added back to it.
    y_.array() -= yMean_;
    xx_ = xk.transpose() * xk;
    xy_ = xk.transpose() * y_;
    yy_ = y_.squaredNorm();
    // Grouping by index lets a hip's values arrive in any order.
    std::vector<std::vector<Eigen::Index>> rowsOfHip(hipGroup.size());
    for (Eigen::Index i = 0; i < n; ++i)
        rowsOfHip[static_cast<std::size_t>(hipIndex.at(values[static_cast<std::size_t>(i)].hip))]
            .push_back(i);
    for (const auto& rows : rowsOfHip) {
        GrowthHipProducts h;
        h.zz = RandomTermMatrix::Zero(q, q);
        h.zx = Eigen::MatrixXd::Zero(q, keptColumns());
        h.zy = Eigen::VectorXd::Zero(q);
        for (Eigen::Index i : rows) {
            h.zz += z.row(i).transpose() * z.row(i);
            h.zx += z.row(i).transpose() * xk.row(i);
            h.zy += z.row(i).transpose() * y_(i);
        }
        hips_.push_back(std::move(h));
    }
}

std::vector<double> GrowthProblem::timeTerms(double months) const {
    switch (f_) {
        case TimeFunction::Months:
            return {months};
        case TimeFunction::LogMonths:
            return {std::log1p(months)};
        case TimeFunction::Spline12:
            // At 18 months the terms are 12 and 6, at 8 months 8 and 0.
            return {std::min(months, kKnotMonths), std::max(months - kKnotMonths, 0.0)};
    }
    return {};
}

// With groups 0 and 2 present and the spline there are six columns: the intercept, group 2, two
// time terms and two interactions. The reference and absent groups keep -1 in groupDummy_.
void GrowthProblem::buildColumns(const std::vector<int>& presentGroups) {
    referenceGroup_ = presentGroups.front();
    const auto names = termNames(f_);
    columns_.push_back({"(Intercept)", std::nullopt, 0});
    const std::vector<int> later(presentGroups.begin() + 1, presentGroups.end());
    for (int g : later) {
        groupDummy_[static_cast<std::size_t>(g)] = static_cast<int>(columns_.size());
        columns_.push_back({"group " + std::to_string(g), g, 0});
    }
    for (std::size_t k = 0; k < names.size(); ++k)
        columns_.push_back({names[k], std::nullopt, static_cast<int>(k + 1)});
    for (std::size_t k = 0; k < names.size(); ++k)
        for (int g : later)
            columns_.push_back(
                {"group " + std::to_string(g) + " x " + names[k], g, static_cast<int>(k + 1)});
}

Eigen::VectorXd GrowthProblem::designRow(int group, double months) const {
    Eigen::VectorXd row = Eigen::VectorXd::Zero(static_cast<Eigen::Index>(columns_.size()));
    const auto terms = timeTerms(months);
    // With L later groups and K time terms there are 1 + L + K + K L columns, so L = (columns - 1
    // - K) / (K + 1). For nine columns and K = 2 that is 6 / 3 = 2; the second later group's
    // second interaction is then column 8, the last.
    const int later =
        static_cast<int>(columns_.size() - 1 - terms.size()) / static_cast<int>(terms.size() + 1);
    const int dummy = groupDummy_[static_cast<std::size_t>(group)];
    row(0) = 1;
    if (dummy >= 0) row(dummy) = 1;
    for (std::size_t k = 0; k < terms.size(); ++k) {
        const int term = 1 + later + static_cast<int>(k);
        row(term) = terms[k];
        if (dummy >= 0)
            row(1 + later + static_cast<int>(terms.size()) + static_cast<int>(k) * later + dummy -
                1) = terms[k];
    }
    return row;
}

// In the order of the columns, each one that is not a combination of those before it, as R's
// model fitting keeps them.
void GrowthProblem::keepInformativeColumns(const Eigen::MatrixXd& x) {
    const Eigen::MatrixXd xx = x.transpose() * x;
    for (Eigen::Index c = 0; c < xx.cols(); ++c) {
        if (!(xx(c, c) > 0)) continue;
        double residual = xx(c, c);
        if (!kept_.empty()) {
            const auto k = static_cast<Eigen::Index>(kept_.size());
            Eigen::MatrixXd sub(k, k);
            Eigen::VectorXd cross(k);
            for (Eigen::Index i = 0; i < k; ++i) {
                cross(i) = xx(kept_[static_cast<std::size_t>(i)], c);
                for (Eigen::Index j = 0; j < k; ++j)
                    sub(i, j) =
                        xx(kept_[static_cast<std::size_t>(i)], kept_[static_cast<std::size_t>(j)]);
            }
            // What is left of the column's sum of squares after projection on the kept ones. If a
            // group is measured only at 12 months, its interaction with months is 12 times its
            // dummy, so nothing remains and it is dropped.
            residual -= cross.dot(sub.llt().solve(cross));
        }
        // Relative to the column's own size, so the choice does not depend on the time unit.
        if (residual > 1e-10 * xx(c, c)) kept_.push_back(static_cast<int>(c));
    }
}

std::optional<GrowthEvaluationDetail> GrowthProblem::evaluate(
    const Eigen::MatrixXd& scaledLambda) const {
    GrowthEvaluationDetail d;
    Eigen::MatrixXd a = xx_;
    Eigen::VectorXd r = xy_;
    double s = yy_;
    const auto q = static_cast<Eigen::Index>(randomTerms_);
    const RandomTermMatrix lambda = scaledLambda;
    const RandomTermMatrix lambdaT = lambda.transpose();
    RandomTermMatrix m(q, q);
    Eigen::MatrixXd u;
    Eigen::VectorXd v;
    for (const GrowthHipProducts& h : hips_) {
        m.noalias() = lambdaT * h.zz * lambda;
        // The added identity keeps the matrix positive definite even for a factor of zero, so
        // variances at the boundary can be evaluated.
        m.diagonal().array() += 1;
        const Eigen::LLT<RandomTermMatrix> llt(m);
        if (llt.info() != Eigen::Success) return std::nullopt;
        d.logDetL += 2 * llt.matrixLLT().diagonal().array().log().sum();
        u.noalias() = lambdaT * h.zx;
        llt.matrixL().solveInPlace(u);
        v.noalias() = lambdaT * h.zy;
        llt.matrixL().solveInPlace(v);
        // Takes out the part explained by this hip's random effects; after the loop a, r and s are
        // the normal equations of the fixed effects alone.
        a.noalias() -= u.transpose() * u;
        r.noalias() -= u.transpose() * v;
        s -= v.squaredNorm();
    }
    const Eigen::LLT<Eigen::MatrixXd> rx(a);
    if (rx.info() != Eigen::Success) return std::nullopt;
    d.logDetRX = 2 * rx.matrixLLT().diagonal().array().log().sum();
    d.beta = rx.solve(r);
    d.pwrss = s - r.dot(d.beta);
    d.information = std::move(a);
    // The deviances take its logarithm; the negated test also rejects NaN.
    if (!(d.pwrss > 0)) return std::nullopt;
    return d;
}

// Profiled at sigma^2 = pwrss / df, so there must be more values than kept columns.
double GrowthProblem::remlDeviance(const GrowthEvaluationDetail& d) const {
    const double df = observations() - keptColumns();
    return d.logDetL + d.logDetRX + df * (1 + std::log(2 * std::numbers::pi * d.pwrss / df));
}

// Divides by n and leaves out logDetRX, which depends on the fixed-effect design; that keeps fits
// with different time functions comparable.
double GrowthProblem::mlDeviance(const GrowthEvaluationDetail& d) const {
    const double n = observations();
    return d.logDetL + n * (1 + std::log(2 * std::numbers::pi * d.pwrss / n));
}

// Equals remlDeviance() at sigma^2 = pwrss / df, where the last term becomes df.
double GrowthProblem::remlDevianceAt(const GrowthEvaluationDetail& d, double sigma) const {
    const double df = observations() - keptColumns();
    return d.logDetL + d.logDetRX + df * std::log(2 * std::numbers::pi * sigma * sigma) +
           d.pwrss / (sigma * sigma);
}

// Row k is multiplied by the scale its column of Z was divided by, so their product is unchanged.
// For two random terms (a, b, c) gives the rows (a, 0) and (b s, c s). theta must hold
// thetaCount() numbers.
Eigen::MatrixXd GrowthProblem::scaledLambda(const std::vector<double>& theta) const {
    const auto q = static_cast<Eigen::Index>(randomTerms_);
    Eigen::MatrixXd lambda = Eigen::MatrixXd::Zero(q, q);
    std::size_t i = 0;
    for (Eigen::Index j = 0; j < q; ++j)
        for (Eigen::Index k = j; k < q; ++k, ++i)
            lambda(k, j) = theta[i] * termScale_[static_cast<std::size_t>(k)];
    return lambda;
}

// Inverse of scaledLambda(); it reads the lower triangle only.
std::vector<double> GrowthProblem::theta(const Eigen::MatrixXd& scaledLambda) const {
    std::vector<double> theta;
    for (Eigen::Index j = 0; j < scaledLambda.cols(); ++j)
        for (Eigen::Index k = j; k < scaledLambda.rows(); ++k)
            theta.push_back(scaledLambda(k, j) / termScale_[static_cast<std::size_t>(k)]);
    return theta;
}

}  // namespace oskaplot
