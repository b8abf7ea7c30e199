#include "core/statistics/welch_test.h"

#include <gtest/gtest.h>

#include <limits>

namespace oskaplot {
namespace {

// Worked by hand. Sample 0, 3, 3: mean 2, squared deviations 4 + 1 + 1 = 6, variance 3, squared
// standard error 3 / 3 = 1. Reference 0, 2, 4, 6, 8: mean 4, squared deviations 16 + 4 + 0 + 4
// + 16 = 40, variance 10, squared standard error 10 / 5 = 2.
// Difference 2 - 4 = -2; standard error sqrt(1 + 2) = 1.732051.
// Welch-Satterthwaite: df = (1 + 2)^2 / (1^2 / 2 + 2^2 / 4) = 9 / 1.5 = 6.
// Interval: -2 -+ t(0.975; 6) 2.446912 * 1.732051 = -2 -+ 4.238176.
// p: t = -2 / 1.732051 = -1.154701. For even df, F(|t|) = 1/2 + x/2 * sum over j < df/2 of
// (2j - 1)!! / (2j)!! (1 - x^2)^j with x^2 = t^2 / (df + t^2) = 1.333333 / 7.333333 = 2/11:
// 1 + 9/22 + 3/8 * 81/121 = 1.660124, x = 0.426401, F = 0.5 + 0.213201 * 1.660124 = 0.853940,
// p = 2 (1 - 0.853940) = 0.292121.
TEST(WelchTest, UnequalVariancesAndSizesByHand) {
    const auto c = welchTest({0, 3, 3}, {0, 2, 4, 6, 8});
    ASSERT_TRUE(c.has_value());
    EXPECT_DOUBLE_EQ(c->difference, -2);
    EXPECT_NEAR(c->degreesOfFreedom, 6, 1e-12);
    EXPECT_NEAR(c->difference95.lower, -6.238176, 1e-6);
    EXPECT_NEAR(c->difference95.upper, 2.238176, 1e-6);
    EXPECT_NEAR(c->pValue, 0.292121, 1e-6);
}

// 1, 2, 3 against 4, 5, 6: both variances 1, squared standard errors 1/3 each; df = (2/3)^2 /
// ((1/9) / 2 * 2) = 4; t = -3 / sqrt(2/3) = -3.674235; x^2 = 13.5 / 17.5, F(|t|) = 1/2 + 3/4 x
// (1 - x^2 / 3) = 0.989344, p = 0.021312. Interval -3 -+ 2.776445 * 0.816497.
TEST(WelchTest, SwappedSamplesChangeOnlyTheSign) {
    const auto c = welchTest({1, 2, 3}, {4, 5, 6});
    const auto swapped = welchTest({4, 5, 6}, {1, 2, 3});
    ASSERT_TRUE(c && swapped);
    EXPECT_NEAR(c->degreesOfFreedom, 4, 1e-12);
    EXPECT_NEAR(c->pValue, 0.021312, 1e-6);
    EXPECT_NEAR(c->difference95.lower, -5.266958, 1e-6);
    EXPECT_NEAR(c->difference95.upper, -0.733042, 1e-6);
    EXPECT_DOUBLE_EQ(swapped->difference, 3);
    EXPECT_NEAR(swapped->difference95.lower, 0.733042, 1e-6);
    EXPECT_DOUBLE_EQ(swapped->pValue, c->pValue);
}

// One sample without spread: the reference's alone sets the df, n - 1 = 4.
TEST(WelchTest, OneSampleWithoutSpread) {
    const auto c = welchTest({1, 1, 1}, {0, 2, 4, 6, 8});
    ASSERT_TRUE(c.has_value());
    EXPECT_DOUBLE_EQ(c->difference, -3);
    EXPECT_NEAR(c->degreesOfFreedom, 4, 1e-12);
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kLargest = std::numeric_limits<double>::max();

struct UndefinedCase {
    const char* name;
    std::vector<double> sample, reference;
};

class WelchTestUndefined : public testing::TestWithParam<UndefinedCase> {};

TEST_P(WelchTestUndefined, GivesNoResult) {
    EXPECT_FALSE(welchTest(GetParam().sample, GetParam().reference).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WelchTestUndefined,
    testing::Values(UndefinedCase{"EmptySample", {}, {1, 2}},
                    UndefinedCase{"OneValue", {1}, {1, 2, 3}},
                    UndefinedCase{"OneReferenceValue", {1, 2, 3}, {2}},
                    UndefinedCase{"NeitherVaries", {1, 1}, {2, 2, 2}},
                    // Only finite values count: one is left in the sample.
                    UndefinedCase{"NaNLeavesOneValue", {1, kNaN}, {1, 2, 3}},
                    UndefinedCase{"InfinityLeavesOneValue", {1, 2, 3}, {kInf, 2}},
                    // Variances beyond the doubles: no finite test.
                    UndefinedCase{
                        "SpreadBeyondTheDoubles", {-kLargest / 2, kLargest / 2}, {1, 2, 3}}),
    [](const testing::TestParamInfo<UndefinedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace oskaplot
