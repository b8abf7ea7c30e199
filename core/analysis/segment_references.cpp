/*
 * Derives where each connected segment starts and measures values from that start.
 */
#include "core/analysis/segment_references.h"

#include <algorithm>

namespace oskaplot {

RadiographArray<int16_t> segmentReferences(const RadiographArray<int16_t>& disconnected,
                                           int count) {
    RadiographArray<int16_t> ref;
    const int n = std::min<int>(count, kSlotCount);
    if (n < 1) return ref;
    ref[1] = 1;
    int16_t segmentStart = 1;
    for (int i = 2; i <= n; ++i) {
        // The flags 0, 1, 0, 0, 1 give the references 1, 1, 3, 3, 3: a radiograph with no line
        // onward opens no segment of its own.
        if (disconnected[i] == 0 && disconnected[i - 1] == 1)
            segmentStart = static_cast<int16_t>(i);
        ref[i] = segmentStart;
    }
    return ref;
}

float valueSinceSegmentStart(const RadiographArray<float>& value,
                             const RadiographArray<int16_t>& segmentStart, int i) {
    const int start = segmentStart[i];
    return value[i] - value[start >= 1 && start <= i ? start : 1];
}

}  // namespace oskaplot
