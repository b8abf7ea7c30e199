// The reference radiograph of every radiograph: the first radiograph of its connected diagram
// segment, derived from the disconnection flags alone; and a value measured from it.
#pragma once

#include <cstdint>

#include "core/data/radiograph_arrays.h"

namespace oskaplot {

// The references over radiographs 1..count (at most 31; none for a count below 1): radiograph 1
// refers to itself; radiograph i starts a new segment when disconnected(i) is exactly 0 and
// disconnected(i - 1) exactly 1, otherwise it keeps the reference of the segment before it.
RadiographArray<int16_t> segmentReferences(const RadiographArray<int16_t>& disconnected, int count);

// value(i) minus the value at the start of i's segment, as the tables show migration and wear.
// A start outside 1..i, such as the 0 of a series never analysed, counts from radiograph 1.
float valueSinceSegmentStart(const RadiographArray<float>& value,
                             const RadiographArray<int16_t>& segmentStart, int i);

}  // namespace oskaplot
