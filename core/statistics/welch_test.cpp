/*
 * Compares two means from the describeSample statistics of each sample alone, and gives either a
 * complete result or none.
 */
#include "core/statistics/welch_test.h"

#include <cmath>

#include "core/statistics/student_t.h"

namespace oskaplot {

std::optional<WelchComparison> welchTest(const std::vector<double>& sample,
                                         const std::vector<double>& reference) {
    const SampleStatistics a = describeSample(sample), b = describeSample(reference);
    // This check covers the means as well: describeSample sets a standard deviation only after a
    // finite mean, so both can be dereferenced below.
    if (!a.standardDeviation || !b.standardDeviation) return std::nullopt;
    // The squared standard errors of the two means.
    const double va = *a.standardDeviation * *a.standardDeviation / a.n;
    const double vb = *b.standardDeviation * *b.standardDeviation / b.n;
    const double se2 = va + vb;
    if (se2 == 0 || !std::isfinite(se2)) return std::nullopt;
    WelchComparison c;
    c.difference = *a.mean - *b.mean;
    // Two samples of five with SD 2 have va = vb = 0.8, so 2.56 / (0.16 + 0.16) = 8; unequal
    // variances lower the df.
    c.degreesOfFreedom = se2 * se2 / (va * va / (a.n - 1) + vb * vb / (b.n - 1));
    // Student's t is defined for positive finite degrees of freedom only.
    if (!std::isfinite(c.difference) || !std::isfinite(c.degreesOfFreedom) ||
        !(c.degreesOfFreedom > 0))
        return std::nullopt;
    const double se = std::sqrt(se2);
    const double halfWidth = studentTQuantile(0.975, c.degreesOfFreedom) * se;
    if (!std::isfinite(halfWidth)) return std::nullopt;
    c.difference95 = {c.difference - halfWidth, c.difference + halfWidth};
    c.pValue = 2 * studentTCdf(-std::fabs(c.difference) / se, c.degreesOfFreedom);
    return c;
}

}  // namespace oskaplot
