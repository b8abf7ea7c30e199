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

void exchangeRecords(MeasurementSet& set, int i, int j) {
    exchange(set.dateNumber, i, j);
    exchange(set.dateExact, i, j);
    exchange(set.dateYear, i, j);
    exchange(set.dateMonth, i, j);
    exchange(set.dateDay, i, j);
    for (Parameter p : kAllParameters) {
        exchange(set.series(p).raw, i, j);
        exchange(set.series(p).missing, i, j);
    }
    for (auto* lines : {&set.yLineDistances, &set.xLineDistances})
        for (RadiographArray<float>& distance : *lines) exchange(distance, i, j);
}

// The day of the year before a month; the reader refuses months outside 1 to 12, so the 0 for
// them only keeps a stray value from reaching outside the table.
double monthStart(const MeasurementSet& set, float month) {
    const int16_t m = roundToInt16(month);
    return m >= 1 && m <= 12 ? set.monthStartDay[static_cast<std::size_t>(m)] : 0.0;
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

void sortRecordsByDate(MeasurementSet& set) {
    const int n = set.radiographCount;
    for (int i = 1; i <= n - 1; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            if (set.dateExact[i] > set.dateExact[j]) exchangeRecords(set, i, j);
        }
    }
}

void computeTimes(MeasurementSet& set) {
    const int n = set.radiographCount;
    for (int i = 1; i <= n; ++i) {
        set.dayCount[i] = toSingle(static_cast<double>(set.dateYear[i]) * 365.0 +
                                   monthStart(set, set.dateMonth[i]) + set.dateDay[i]);
    }
    for (int i = 1; i <= n; ++i) set.timeDays[i] = set.dayCount[i] - set.dayCount[1];
    for (int i = 2; i <= n; ++i) {
        if (set.timeDays[i] == set.timeDays[i - 1]) {
            set.timeDays[i] = toSingle(static_cast<double>(set.timeDays[i]) + 0.1);
        }
    }
}

void computeGridDistanceRanges(MeasurementSet& set) {
    set.yLineDistanceRanges = rangesOf(set.yLineDistances, set.radiographCount);
    set.xLineDistanceRanges = rangesOf(set.xLineDistances, set.radiographCount);
}

}  // namespace oskaplot
