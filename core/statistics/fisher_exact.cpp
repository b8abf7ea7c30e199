#include "core/statistics/fisher_exact.h"

#include <algorithm>

#include <boost/math/distributions/hypergeometric.hpp>

namespace oskaplot {

namespace {

// Probabilities that differ by rounding alone are taken as equal.
constexpr double kRelativeTolerance = 1 + 1e-7;

}  // namespace

double fisherExactPValue(const TwoByTwoTable& table) {
    // The sample's "with" count among all members, given how many have the property and how
    // large the sample is.
    const unsigned with = table.sampleWith + table.referenceWith;
    const unsigned sample = table.sampleWith + table.sampleWithout;
    const unsigned total = sample + table.referenceWith + table.referenceWithout;
    const boost::math::hypergeometric_distribution<double> counts(with, sample, total);
    const unsigned lowest = sample + with > total ? sample + with - total : 0;
    const unsigned highest = std::min(sample, with);
    const double observed = boost::math::pdf(counts, table.sampleWith) * kRelativeTolerance;
    double p = 0;
    for (unsigned k = lowest; k <= highest; ++k)
        if (const double probability = boost::math::pdf(counts, k); probability <= observed)
            p += probability;
    return std::min(p, 1.0);
}

}  // namespace oskaplot
