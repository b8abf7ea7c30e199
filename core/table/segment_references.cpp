/*
 * Finds each radiograph's segment start in one forward pass over the break flags, and stores the
 * result in refIndex for one series or a whole set.
 */
#include "core/table/segment_references.h"

#include <algorithm>

namespace oskaplot {

RadiographArray<int16_t> segmentReferences(const ParameterSeries& series, int16_t radiographCount) {
    RadiographArray<int16_t> ref;
    const int n = std::min<int>(radiographCount, kSlotCount);
    if (n < 1) return ref;
    ref[1] = 1;
    int16_t segmentStart = 1;
    for (int i = 2; i <= n; ++i) {
        // Flags 0, 1, 1, 0, 0 give references 1, 1, 1, 4, 4: the segment changes where the flag
        // falls back to 0.
        if (series.breakFlag[i] == 0 && series.breakFlag[i - 1] == 1)
            segmentStart = static_cast<int16_t>(i);
        ref[i] = segmentStart;
    }
    return ref;
}

void computeSegmentReferences(ParameterSeries& series, int16_t radiographCount) {
    series.refIndex = segmentReferences(series, radiographCount);
}

void computeSegmentReferences(MeasurementSet& set) {
    for (Parameter p : kAllParameters) computeSegmentReferences(set.series(p), set.radiographCount);
}

}  // namespace oskaplot
