// The derivations made after a complete read: date order, times in days and the ranges of the
// grid distances.
#pragma once

#include "core/data/measurement_set.h"

namespace oskaplot {

// Exchange sort of records 1..radiographCount by the exact date, ascending. Records with equal
// dates are never exchanged directly, so the order of equal dates follows the exchanges made
// with others. Every per-radiograph value read from the file moves with its record.
void sortRecordsByDate(MeasurementSet& set);

// dayCount from year * 365 + the month's first day + day (no leap days), timeDays relative to
// radiograph 1, and 0.1 added to a time equal to its (already shifted) predecessor.
void computeTimes(MeasurementSet& set);

// Smallest and largest value of each of the six grid distances over the loaded radiographs;
// 9999 and -999 when none are loaded.
void computeGridDistanceRanges(MeasurementSet& set);

}  // namespace oskaplot
