#include "core/statistics/student_t.h"

#include <gtest/gtest.h>

#include <cmath>

namespace oskaplot {
namespace {

// Quantiles as printed in the usual tables of the t distribution, to four decimals.
struct QuantileCase {
    double probability, degreesOfFreedom, quantile;
};

class StudentTQuantile : public testing::TestWithParam<QuantileCase> {};

TEST_P(StudentTQuantile, MatchesTheTablesToFourDecimals) {
    const QuantileCase& c = GetParam();
    EXPECT_NEAR(studentTQuantile(c.probability, c.degreesOfFreedom), c.quantile, 5e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StudentTQuantile,
    testing::Values(QuantileCase{0.975, 1, 12.7062}, QuantileCase{0.975, 2, 4.3027},
                    QuantileCase{0.975, 4, 2.7764}, QuantileCase{0.975, 5, 2.5706},
                    QuantileCase{0.975, 6, 2.4469}, QuantileCase{0.975, 10, 2.2281},
                    QuantileCase{0.975, 30, 2.0423}, QuantileCase{0.95, 10, 1.8125},
                    QuantileCase{0.995, 5, 4.0321}, QuantileCase{0.025, 5, -2.5706},  // symmetric
                    QuantileCase{0.5, 3, 0.0}));

// Closed forms: one degree of freedom is the Cauchy distribution, F(t) = 1/2 + atan(t) / pi;
// two give F(t) = 1/2 + t / (2 sqrt(2 + t^2)).
struct CdfCase {
    double t, degreesOfFreedom, probability;
};

class StudentTCdf : public testing::TestWithParam<CdfCase> {};

TEST_P(StudentTCdf, MatchesTheClosedForms) {
    const CdfCase& c = GetParam();
    EXPECT_NEAR(studentTCdf(c.t, c.degreesOfFreedom), c.probability, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(ClosedForms, StudentTCdf,
                         testing::Values(CdfCase{0, 7.5, 0.5}, CdfCase{1, 1, 0.75},
                                         CdfCase{-1, 1, 0.25},
                                         CdfCase{2, 2, 0.5 + 1 / std::sqrt(6.0)},
                                         CdfCase{-2, 2, 0.5 - 1 / std::sqrt(6.0)}));

TEST(StudentT, QuantileAndCdfAreInverseForARealDegreeOfFreedom) {
    // Welch's degrees of freedom are rarely whole.
    for (const double p : {0.025, 0.3, 0.9, 0.975})
        EXPECT_NEAR(studentTCdf(studentTQuantile(p, 3.53), 3.53), p, 1e-12) << p;
}

}  // namespace
}  // namespace oskaplot
