// The reference radiograph of every radiograph: the first radiograph of its connected diagram
// segment, derived from the disconnection flags alone.
#pragma once

#include <cstdint>

#include "core/data/measurement_set.h"

namespace oskaplot {

// The references of one series over radiographs 1..radiographCount: radiograph 1 refers to
// itself; radiograph i starts a new segment when breakFlag(i) is exactly 0 and breakFlag(i - 1)
// exactly 1, otherwise it keeps the reference of the segment before it.
RadiographArray<int16_t> segmentReferences(const ParameterSeries& series, int16_t radiographCount);

// Recomputes the refIndex array of one series (the path window redraws head or cup only).
void computeSegmentReferences(ParameterSeries& series, int16_t radiographCount);

// Recomputes the refIndex arrays of all eight series.
void computeSegmentReferences(MeasurementSet& set);

}  // namespace oskaplot
