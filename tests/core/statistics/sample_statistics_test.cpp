#include "core/statistics/sample_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace oskaplot {
namespace {

// 2, 4, 4, 4, 5, 5, 7, 9 (given unsorted): mean 40 / 8 = 5; squared deviations 9 + 1 + 1 + 1 +
// 0 + 0 + 4 + 16 = 32, SD sqrt(32 / 7) = 2.138090; median (4 + 5) / 2 = 4.5; the interval
// 5 -+ t(0.975; 7) 2.364624 * 2.138090 / sqrt(8) = 5 -+ 2.364624 * 0.755929 = 5 -+ 1.787488.
TEST(SampleStatistics, EvenSampleByHand) {
    const SampleStatistics s = describeSample({9, 4, 2, 5, 4, 7, 4, 5});
    EXPECT_EQ(s.n, 8);
    EXPECT_DOUBLE_EQ(*s.mean, 5);
    EXPECT_NEAR(*s.standardDeviation, 2.138090, 1e-6);
    EXPECT_DOUBLE_EQ(*s.median, 4.5);
    EXPECT_DOUBLE_EQ(*s.minimum, 2);
    EXPECT_DOUBLE_EQ(*s.maximum, 9);
    ASSERT_TRUE(s.meanInterval95.has_value());
    EXPECT_NEAR(s.meanInterval95->lower, 3.212512, 1e-6);
    EXPECT_NEAR(s.meanInterval95->upper, 6.787488, 1e-6);
}

// -1, 0.5, 3: mean 2.5 / 3; SD with n - 1 = 2; the middle value is the median.
TEST(SampleStatistics, OddSampleHasTheMiddleValueAsMedian) {
    const SampleStatistics s = describeSample({3, -1, 0.5});
    EXPECT_DOUBLE_EQ(*s.median, 0.5);
    EXPECT_NEAR(*s.mean, 0.833333, 1e-6);
    // Deviations 2.166667, -1.833333, -0.333333: squares 4.694444 + 3.361111 + 0.111111.
    EXPECT_NEAR(*s.standardDeviation, std::sqrt(8.166667 / 2), 1e-6);
}

TEST(SampleStatistics, NoValuesGiveOnlyTheCount) {
    const SampleStatistics s = describeSample({});
    EXPECT_EQ(s.n, 0);
    EXPECT_FALSE(s.mean || s.median || s.minimum || s.maximum || s.standardDeviation);
    EXPECT_FALSE(s.meanInterval95.has_value());
}

TEST(SampleStatistics, OneValueHasAMeanButNoSpreadNorInterval) {
    const SampleStatistics s = describeSample({0.7});
    EXPECT_EQ(s.n, 1);
    EXPECT_DOUBLE_EQ(*s.mean, 0.7);
    EXPECT_DOUBLE_EQ(*s.median, 0.7);
    EXPECT_DOUBLE_EQ(*s.minimum, 0.7);
    EXPECT_DOUBLE_EQ(*s.maximum, 0.7);
    EXPECT_FALSE(s.standardDeviation.has_value());
    EXPECT_FALSE(s.meanInterval95.has_value());
}

TEST(SampleStatistics, EqualValuesHaveAZeroWidthInterval) {
    const SampleStatistics s = describeSample({1.5, 1.5, 1.5});
    EXPECT_DOUBLE_EQ(*s.standardDeviation, 0);
    EXPECT_DOUBLE_EQ(s.meanInterval95->lower, 1.5);
    EXPECT_DOUBLE_EQ(s.meanInterval95->upper, 1.5);
}

// Deviations from the mean, not squares of large values: a small spread far from zero keeps
// its digits.
TEST(SampleStatistics, SpreadFarFromZeroKeepsItsDigits) {
    const SampleStatistics s = describeSample({1e9 + 1, 1e9 + 2, 1e9 + 3});
    EXPECT_NEAR(*s.standardDeviation, 1.0, 1e-6);
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kLargest = std::numeric_limits<double>::max();

// Values beyond the numbers are left out (and counted); whatever remains is described as if
// they had never been given, and nothing that is not finite comes out.
struct HostileSample {
    const char* name;
    std::vector<double> values;
    int n, notFinite;
    std::optional<double> mean, median, minimum, maximum;
    bool spread;  // an SD and an interval
};

class SampleStatisticsHostile : public testing::TestWithParam<HostileSample> {};

TEST_P(SampleStatisticsHostile, LeavesOutWhatIsNotFinite) {
    const HostileSample& c = GetParam();
    const SampleStatistics s = describeSample(c.values);
    EXPECT_EQ(s.n, c.n);
    EXPECT_EQ(s.notFinite, c.notFinite);
    EXPECT_EQ(s.mean, c.mean);
    EXPECT_EQ(s.median, c.median);
    EXPECT_EQ(s.minimum, c.minimum);
    EXPECT_EQ(s.maximum, c.maximum);
    EXPECT_EQ(s.standardDeviation.has_value(), c.spread);
    EXPECT_EQ(s.meanInterval95.has_value(), c.spread);
    for (const std::optional<double> v :
         {s.mean, s.median, s.minimum, s.maximum, s.standardDeviation})
        if (v) {
            EXPECT_TRUE(std::isfinite(*v)) << *v;
        }
    if (s.meanInterval95) {
        EXPECT_TRUE(std::isfinite(s.meanInterval95->lower));
        EXPECT_TRUE(std::isfinite(s.meanInterval95->upper));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SampleStatisticsHostile,
    testing::Values(
        HostileSample{"NaNAmongValues", {1, kNaN, 3, 2}, 3, 1, 2.0, 2.0, 1.0, 3.0, true},
        HostileSample{"NaNFirst", {kNaN, 5, 1}, 2, 1, 3.0, 3.0, 1.0, 5.0, true},
        HostileSample{"BothInfinities", {kInf, 4, -kInf}, 1, 2, 4.0, 4.0, 4.0, 4.0, false},
        HostileSample{"OnlyNaN", {kNaN, kNaN}, 0, 2, {}, {}, {}, {}, false},
        // The sum is beyond the doubles: no mean, so no spread either; the order statistics
        // of finite values still hold.
        HostileSample{
            "SumOverflows", {kLargest, kLargest}, 2, 0, {}, kLargest, kLargest, kLargest, false},
        // The spread is beyond the doubles: a mean without SD or interval.
        HostileSample{"SpreadOverflows",
                      {-kLargest / 2, kLargest / 2},
                      2,
                      0,
                      0.0,
                      0.0,
                      -kLargest / 2,
                      kLargest / 2,
                      false}),
    [](const testing::TestParamInfo<HostileSample>& info) { return info.param.name; });

}  // namespace
}  // namespace oskaplot
