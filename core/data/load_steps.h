// The derivations made after a complete read: date order, times in days and the ranges of the
// grid distances.
#pragma once

#include <array>

#include "core/data/loaded_file.h"

namespace oskaplot {

// The day of the year before each month (slots 1..12, slot 0 unused), without leap days.
inline constexpr std::array<float, 13> kMonthStartDay = {0,   0,   31,  59,  90,  120, 151,
                                                         181, 212, 243, 273, 304, 334};

// Exchange sort of records 1..radiographCount by the exact date, ascending. Records with equal
// dates are never exchanged directly, so the order of equal dates follows the exchanges made
// with others. Every per-radiograph value read from the file moves with its record.
void sortRecordsByDate(LoadedFile& file);

// The day count of each radiograph from year * 365 + the month's first day + day (no leap
// days), timeDays relative to radiograph 1, and 0.1 added to a time equal to its (already
// shifted) predecessor.
void computeTimes(LoadedFile& file);

// Smallest and largest value of each of the six grid distances over the loaded radiographs;
// 9999 and -999 when none are loaded.
void computeGridDistanceRanges(LoadedFile& file);

}  // namespace oskaplot
