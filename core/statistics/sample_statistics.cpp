#include "core/statistics/sample_statistics.h"

#include <algorithm>
#include <cmath>

#include "core/statistics/student_t.h"

namespace oskaplot {

namespace {

// A value beyond the numbers is no observation: it would make every statistic of the sample
// infinite or undefined, and NaN has no place in a sorted order.
std::vector<double> finiteValues(std::vector<double> values, int& notFinite) {
    const auto end =
        std::remove_if(values.begin(), values.end(), [](double v) { return !std::isfinite(v); });
    notFinite = static_cast<int>(values.end() - end);
    values.erase(end, values.end());
    return values;
}

std::optional<double> finite(double value) {
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

SampleStatistics describeSample(std::vector<double> given) {
    SampleStatistics s;
    std::vector<double> values = finiteValues(std::move(given), s.notFinite);
    s.n = static_cast<int>(values.size());
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    s.minimum = values.front();
    s.maximum = values.back();
    // Halves first: the sum of two values near the largest double would not be finite.
    s.median = n % 2 == 1 ? values[n / 2] : values[n / 2 - 1] / 2 + values[n / 2] / 2;
    double sum = 0;
    for (const double v : values) sum += v;
    s.mean = finite(sum / static_cast<double>(n));
    if (n < 2 || !s.mean) return s;
    const double mean = *s.mean;
    // Two passes: the squares of the deviations, not of the values, keep the digits.
    double squares = 0;
    for (const double v : values) squares += (v - mean) * (v - mean);
    s.standardDeviation = finite(std::sqrt(squares / static_cast<double>(n - 1)));
    if (!s.standardDeviation) return s;
    const double halfWidth = studentTQuantile(0.975, static_cast<double>(n - 1)) *
                             *s.standardDeviation / std::sqrt(static_cast<double>(n));
    if (std::isfinite(mean - halfWidth) && std::isfinite(mean + halfWidth))
        s.meanInterval95 = ConfidenceInterval{mean - halfWidth, mean + halfWidth};
    return s;
}

}  // namespace oskaplot
