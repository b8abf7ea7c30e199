/*
 * Tells for each follow-up whether values scatter about the mean of their own group, so that a
 * difference between groups does not count as variation. A first pass over the values sums the
 * cells, a second collects squared deviations, and the groups are then pooled.
 */
#include "core/statistics/within_cell_variation.h"

#include <algorithm>
#include <cmath>

namespace oskaplot {

std::vector<bool> followUpsWithoutVariation(const std::vector<MmrmValue>& values, int groupCount,
                                            int followUpCount) {
    // Values the fit refuses (an index out of range, a value not finite) are left to it.
    const bool refused = std::any_of(values.begin(), values.end(), [&](const MmrmValue& v) {
        return v.group < 0 || v.group >= groupCount || v.followUp < 0 ||
               v.followUp >= followUpCount || !std::isfinite(v.value);
    });
    if (refused || values.empty())
        return std::vector<bool>(static_cast<std::size_t>(std::max(followUpCount, 0)), false);
    const auto cells = static_cast<std::size_t>(groupCount * followUpCount);
    // Cells lie group by group: with four follow-ups, group 1 at follow-up 2 is cell 6, and 6 % 4
    // gives the follow-up back when pooling.
    const auto cell = [followUpCount](const MmrmValue& v) {
        return static_cast<std::size_t>(v.group * followUpCount + v.followUp);
    };
    std::vector<double> sum(cells, 0);
    std::vector<int> count(cells, 0);
    double scale = 0;
    for (const MmrmValue& v : values) {
        sum[cell(v)] += v.value;
        ++count[cell(v)];
        scale = std::max(scale, std::abs(v.value));
    }
    const auto followUps = static_cast<std::size_t>(followUpCount);
    std::vector<double> squares(followUps, 0);
    std::vector<int> degreesOfFreedom(followUps, 0);
    for (const MmrmValue& v : values) {
        const double d = v.value - sum[cell(v)] / count[cell(v)];
        squares[static_cast<std::size_t>(v.followUp)] += d * d;
    }
    for (std::size_t c = 0; c < cells; ++c)
        if (count[c] > 1) degreesOfFreedom[c % followUps] += count[c] - 1;
    std::vector<bool> without(followUps, false);
    // The scale comes from all follow-ups together. For a series of zeros it is 0, and only `<=`
    // below still reports it as without variation.
    const double tolerance = kNegligibleVariation * scale;
    for (std::size_t t = 0; t < followUps; ++t)
        without[t] =
            degreesOfFreedom[t] > 0 && std::sqrt(squares[t] / degreesOfFreedom[t]) <= tolerance;
    return without;
}

}  // namespace oskaplot
