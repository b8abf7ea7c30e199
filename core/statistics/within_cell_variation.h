// Whether a follow-up series varies between hips at all. Values equal within every group (a
// copied hip, a series of zeros) put the covariance at zero, where the REML criterion has no
// optimum: such follow-ups are told apart before fitting.
#pragma once

#include <vector>

#include "core/statistics/mmrm.h"

namespace oskaplot {

// Scatter below this fraction of the values' largest magnitude is rounding, not variation
// between hips: for values of a millimetre, 1e-6 mm, far below any measurement's resolution.
constexpr double kNegligibleVariation = 1e-6;

// Per follow-up: whether some group has two hips there and the pooled within-group standard
// deviation is negligible against the series' largest magnitude (zero for a series of zeros).
std::vector<bool> followUpsWithoutVariation(const std::vector<MmrmValue>& values, int groupCount,
                                            int followUpCount);

}  // namespace oskaplot
