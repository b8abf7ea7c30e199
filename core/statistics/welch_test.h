// Welch's t-test: two means compared without assuming equal variances.
#pragma once

#include <optional>
#include <vector>

#include "core/statistics/sample_statistics.h"

namespace oskaplot {

inline constexpr const char* kMeanComparisonTest = "Welch's t-test (two-sided, unequal variances)";

struct WelchComparison {
    double difference = 0;        // mean of the sample minus mean of the reference
    double degreesOfFreedom = 0;  // Welch-Satterthwaite
    ConfidenceInterval difference95;
    double pValue = 1;  // two-sided
};

// Empty when either sample has fewer than two values or neither varies (the standard error of
// the difference is then zero and the test is not defined), or when a result would not be
// finite. Non-finite values are left out of both samples, as describeSample leaves them out.
std::optional<WelchComparison> welchTest(const std::vector<double>& sample,
                                         const std::vector<double>& reference);

}  // namespace oskaplot
