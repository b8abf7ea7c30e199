// The baseline of a parameter series and which radiographs are joined to it: migration is told
// relative to the baseline, and only where connected steps lead there from it.
#pragma once

#include <optional>

#include "core/analysis/evaluation.h"

namespace oskaplot {

// The baseline of a series: its first radiograph that has a comparable partner (1-based);
// empty where none has.
std::optional<int> baselineOf(const SeriesAnalysis& series, int radiographCount);

// Whether radiograph `k` is reached from the series' baseline by connected steps only (the
// baseline itself is).
bool joinedToBaseline(const SeriesAnalysis& series, int radiographCount, int k);

inline std::optional<int> baselineOf(const Evaluation& data, const SeriesAnalysis& series) {
    return baselineOf(series, data.file.radiographCount);
}

inline bool joinedToBaseline(const Evaluation& data, const SeriesAnalysis& series, int k) {
    return joinedToBaseline(series, data.file.radiographCount, k);
}

}  // namespace oskaplot
