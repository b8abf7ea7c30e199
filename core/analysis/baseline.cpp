/*
 * Searches the exclusion flags for the baseline and the disconnection flags for an unbroken path
 * from it.
 */
#include "core/analysis/baseline.h"

namespace oskaplot {

std::optional<int> baselineOf(const SeriesAnalysis& series, int radiographCount) {
    for (int k = 1; k <= radiographCount; ++k)
        if (series.excluded[k] == 0) return k;
    return std::nullopt;
}

bool joinedToBaseline(const SeriesAnalysis& series, int radiographCount, int k) {
    const auto baseline = baselineOf(series, radiographCount);
    if (!baseline || k < *baseline || k > radiographCount) return false;
    // The loop stops before k, since slot k describes the step leaving k.
    for (int step = *baseline; step < k; ++step)
        if (series.disconnected[step] != 0) return false;
    return true;
}

}  // namespace oskaplot
