// Descriptive statistics of one sample, as a study report gives them per group and follow-up.
#pragma once

#include <optional>
#include <vector>

namespace oskaplot {

struct ConfidenceInterval {
    double lower = 0, upper = 0;
};

// Empty members are not defined for the sample: no mean of no values, no spread of one value,
// nothing that would not be a finite number.
struct SampleStatistics {
    int n = 0;          // the finite values described
    int notFinite = 0;  // values given that were infinite or NaN: left out of every statistic
    std::optional<double> mean;
    std::optional<double> standardDeviation;           // sample SD, divided by n - 1; from n = 2
    std::optional<ConfidenceInterval> meanInterval95;  // mean +- t(0.975; n - 1) SD / sqrt(n)
    std::optional<double> median;  // the middle value, or the mean of the two middle values
    std::optional<double> minimum, maximum;
};

SampleStatistics describeSample(std::vector<double> values);

}  // namespace oskaplot
