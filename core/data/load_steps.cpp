/*
 * Puts the records of a loaded file into date order, turns their dates into times in days and
 * finds the range of each grid distance. The sort has to run before computeTimes, which measures
 * from record 1 and compares neighbours only. The ranges do not depend on the order of the
 * records. All three steps change the LoadedFile in place and use slots 1 to radiographCount.
 */
#include "core/data/load_steps.h"

#include <array>
#include <utility>

#include "core/data/numbers.h"

namespace oskaplot {

namespace {

template <typename T>
void exchange(RadiographArray<T>& a, int i, int j) {
    std::swap(a[i], a[j]);
}

// An array left out here would keep its values in the old slots, beside another record's date.
// timeDays may stay out because computeTimes fills it from the sorted dates.
void exchangeRecords(LoadedFile& file, int i, int j) {
    exchange(file.dateExact, i, j);
    exchange(file.dateYear, i, j);
    exchange(file.dateMonth, i, j);
    exchange(file.dateDay, i, j);
    for (Parameter p : kAllParameters) {
        exchange(file.series(p).raw, i, j);
        exchange(file.series(p).missing, i, j);
    }
    for (auto* lines : {&file.yLineDistances, &file.xLineDistances})
        for (RadiographArray<float>& distance : *lines) exchange(distance, i, j);
}

// The day of the year before a month; the reader refuses months outside 1 to 12, so the 0 for
// them only keeps a stray value from reaching outside the table.
double monthStart(float month) {
    const int16_t m = roundToInt16(month);
    return m >= 1 && m <= 12 ? kMonthStartDay[static_cast<std::size_t>(m)] : 0.0;
}

std::array<DistanceRange, 3> rangesOf(const std::array<RadiographArray<float>, 3>& distances,
                                      int count) {
    std::array<DistanceRange, 3> ranges;
    for (std::size_t line = 0; line < distances.size(); ++line) {
        DistanceRange& r = ranges[line] = {9999, -999};
        for (int i = 1; i <= count; ++i) {
            const float value = distances[line][i];
            if (value > r.max) r.max = value;
            if (value < r.min) r.min = value;
        }
    }
    return ranges;
}

}  // namespace

void sortRecordsByDate(LoadedFile& file) {
    const int n = file.radiographCount;
    for (int i = 1; i <= n - 1; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            // With equal dates A and B in slots 1 and 2 and an earlier C in slot 3, C changes
            // places with A, which leaves C, B, A.
            if (file.dateExact[i] > file.dateExact[j]) exchangeRecords(file, i, j);
        }
    }
}

void computeTimes(LoadedFile& file) {
    const int n = file.radiographCount;
    RadiographArray<float> dayCount;
    for (int i = 1; i <= n; ++i) {
        dayCount[i] = toSingle(static_cast<double>(file.dateYear[i]) * 365.0 +
                               monthStart(file.dateMonth[i]) + file.dateDay[i]);
    }
    for (int i = 1; i <= n; ++i) file.timeDays[i] = dayCount[i] - dayCount[1];
    for (int i = 2; i <= n; ++i) {
        // Without leap days, 29 February (31 + 29) and 1 March (59 + 1) both give day 60 of a
        // year, so such neighbours are set 0.1 apart too.
        if (file.timeDays[i] == file.timeDays[i - 1]) {
            file.timeDays[i] = toSingle(static_cast<double>(file.timeDays[i]) + 0.1);
        }
    }
}

void computeGridDistanceRanges(LoadedFile& file) {
    file.yLineDistanceRanges = rangesOf(file.yLineDistances, file.radiographCount);
    file.xLineDistanceRanges = rangesOf(file.xLineDistances, file.radiographCount);
}

}  // namespace oskaplot
