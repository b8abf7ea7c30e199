// The data of a growth model for one time function reduced to what its profiled deviance
// needs: the cross-products of each hip's random-effect terms with the fixed effects and the
// values, the fixed-effect columns that carry information, and the scale of each random term.
#pragma once

#include <Eigen/Dense>
#include <optional>
#include <string>
#include <vector>

#include "core/statistics/growth_model.h"

namespace oskaplot {

// At most three random terms: their matrices stay off the heap in the inner loop.
using RandomTermMatrix =
    Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::ColMajor, 3, 3>;

struct GrowthHipProducts {
    RandomTermMatrix zz;  // Z'Z, random terms scaled
    Eigen::MatrixXd zx;   // Z'X over the kept columns
    Eigen::VectorXd zy;   // Z'y, y centred
};

// At one relative Cholesky factor (in scaled terms): the penalised residual sum of squares,
// the log-determinants and the fixed effects (over the kept columns, y centred).
struct GrowthEvaluationDetail {
    double logDetL = 0, logDetRX = 0, pwrss = 0;
    Eigen::VectorXd beta;
    Eigen::MatrixXd information;  // R_X'R_X: Phi = sigma^2 times its inverse
};

struct GrowthColumn {
    std::string name;
    std::optional<int> group;
    int timeTerm = 0;
};

class GrowthProblem {
public:
    GrowthProblem(const std::vector<GrowthValue>& values, int groupCount, TimeFunction f);

    int randomTerms() const { return randomTerms_; }
    int thetaCount() const { return randomTerms_ * (randomTerms_ + 1) / 2; }
    int observations() const { return static_cast<int>(y_.size()); }
    int hips() const { return static_cast<int>(hips_.size()); }
    int keptColumns() const { return static_cast<int>(kept_.size()); }
    const std::vector<GrowthColumn>& columns() const { return columns_; }
    const std::vector<int>& kept() const { return kept_; }
    double yMean() const { return yMean_; }
    // Whether every time term varies among the values (a term that does not cannot be fitted).
    bool timeTermsVary() const { return timeTermsVary_; }
    const std::vector<double>& termScale() const { return termScale_; }
    // The row of the design (every column) for a group at a time.
    Eigen::VectorXd designRow(int group, double months) const;

    std::optional<GrowthEvaluationDetail> evaluate(const Eigen::MatrixXd& scaledLambda) const;
    // -2 log L: REML or ML with sigma profiled out, or REML at a given sigma.
    double remlDeviance(const GrowthEvaluationDetail& d) const;
    double mlDeviance(const GrowthEvaluationDetail& d) const;
    double remlDevianceAt(const GrowthEvaluationDetail& d, double sigma) const;

    // Between the relative Cholesky factor, column by column, and the scaled lower triangle.
    Eigen::MatrixXd scaledLambda(const std::vector<double>& theta) const;
    std::vector<double> theta(const Eigen::MatrixXd& scaledLambda) const;

private:
    std::vector<double> timeTerms(double months) const;
    void buildColumns(const std::vector<int>& presentGroups);
    void keepInformativeColumns(const Eigen::MatrixXd& x);

    TimeFunction f_;
    int randomTerms_ = 0;
    int referenceGroup_ = 0;
    bool timeTermsVary_ = true;
    std::vector<GrowthColumn> columns_;
    std::vector<int> kept_;
    std::vector<double> termScale_;
    std::vector<int> groupDummy_;  // column of each group's dummy, -1 for the reference/absent
    Eigen::VectorXd y_;
    double yMean_ = 0;
    Eigen::MatrixXd xx_;
    Eigen::VectorXd xy_;
    double yy_ = 0;
    std::vector<GrowthHipProducts> hips_;
};

}  // namespace oskaplot
