#include "core/statistics/sample_statistics.h"

#include <algorithm>
#include <cmath>

#include "core/statistics/student_t.h"

namespace oskaplot {

SampleStatistics describeSample(std::vector<double> values) {
    SampleStatistics s;
    s.n = static_cast<int>(values.size());
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    s.minimum = values.front();
    s.maximum = values.back();
    s.median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    double sum = 0;
    for (const double v : values) sum += v;
    const double mean = sum / static_cast<double>(n);
    s.mean = mean;
    if (n < 2) return s;
    // Two passes: the squares of the deviations, not of the values, keep the digits.
    double squares = 0;
    for (const double v : values) squares += (v - mean) * (v - mean);
    const double sd = std::sqrt(squares / static_cast<double>(n - 1));
    s.standardDeviation = sd;
    const double halfWidth = studentTQuantile(0.975, static_cast<double>(n - 1)) * sd /
                             std::sqrt(static_cast<double>(n));
    s.meanInterval95 = ConfidenceInterval{mean - halfWidth, mean + halfWidth};
    return s;
}

}  // namespace oskaplot
