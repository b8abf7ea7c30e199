// The data quality of one hip as its study report states it: per series the baseline, the
// radiographs without a comparable partner, the disconnected steps and the follow-ups without
// a value with their reasons; the radiographs' dates, and which of them are implausible.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/evaluation.h"
#include "core/summary/cohort_summary.h"

namespace oskaplot {

// A date as yyyymmdd, as the data files and LoadedFile::dateExact hold it.
using DateNumber = int32_t;

// "2024-03-07" for 20240307; the digits as held, also where they name no day of the calendar.
std::string isoDate(DateNumber date);
DateNumber dateNumber(int year, int month, int day);

struct MissedFollowUp {
    int months = 0;
    MissingReason reason = MissingReason::OutsideSeries;
};

struct SeriesQuality {
    std::string series;                   // "head X", ..., "inclination", "anteversion"
    std::optional<int> baseline;          // 1-based; empty where no radiograph has a partner
    std::vector<int> excluded;            // radiographs without a comparable partner
    std::vector<int> notMeasured;         // of those, the ones the data file marks missing
    std::vector<int> disconnectedAfter;   // k: no connected step from radiograph k to k + 1
    std::vector<MissedFollowUp> missing;  // the follow-ups without a value, in their order
};

struct HipQuality {
    std::vector<DateNumber> dates;  // radiographs 1..n in date order
    double observationDays = 0;     // first to last radiograph
    // Head X, head Y, cup X, cup Y, wear X, wear Y, inclination, anteversion.
    std::vector<SeriesQuality> series;
};

// The quality of an evaluated file with the report's follow-ups and window.
HipQuality hipQuality(const Evaluation& data, const std::vector<int>& followUpMonths,
                      double windowPercent = kDefaultWindowPercent);

enum class DateProblem {
    BeforeEarliest,  // before the first day of kEarliestPlausibleYear (a six-digit date of
                     // this century reads as 19xx)
    AfterRunDate,    // after the day the report was made
    NoCalendarDay    // a month or day the calendar does not have
};

struct ImplausibleDate {
    int radiograph = 0;  // 1-based
    DateNumber date = 0;
    DateProblem problem = DateProblem::BeforeEarliest;
};

// The hip's implausible dates, judged on `runDate` (0: no date counts as later than the run).
std::vector<ImplausibleDate> implausibleDates(const HipQuality& hip, DateNumber runDate);
// First to last radiograph over kLongestPlausibleObservationDays.
bool implausibleSpan(const HipQuality& hip);

// "no examination in the window", "not joined to the baseline", "outside the series".
std::string missingReasonText(MissingReason reason);

}  // namespace oskaplot
