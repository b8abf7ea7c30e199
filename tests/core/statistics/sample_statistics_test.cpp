#include "core/statistics/sample_statistics.h"

#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
}  // namespace oskaplot
