/*
 * Collects what a report states about one hip's data and judges its dates. hipQuality copies dates
 * and span out of the evaluation and has seriesQuality describe each listed series. The later
 * checks, implausibleDates and implausibleSpan, then work on that HipQuality alone, without the
 * evaluation. Radiographs are numbered from 1 throughout, although the vector of dates starts at
 * 0.
 */
#include "core/report/hip_quality.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "core/analysis/baseline.h"
#include "core/data/load.h"

namespace oskaplot {

namespace {

// The series in the order the report names them.
constexpr std::pair<const char*, Parameter> kQualitySeries[] = {
    {"head X", Parameter::HeadX},
    {"head Y", Parameter::HeadY},
    {"cup X", Parameter::CupX},
    {"cup Y", Parameter::CupY},
    {"wear X", Parameter::WearX},
    {"wear Y", Parameter::WearY},
    {"inclination", Parameter::Inclination},
    {"anteversion", Parameter::Anteversion}};

SeriesQuality seriesQuality(const Evaluation& data, const char* name, Parameter parameter,
                            const std::vector<int>& followUpMonths, double windowPercent) {
    const SeriesAnalysis& series = data.analysis.series(parameter);
    const MeasuredSeries& measured = data.file.series(parameter);
    const int n = data.file.radiographCount;
    SeriesQuality quality;
    quality.series = name;
    quality.baseline = baselineOf(data, series);
    for (int k = 1; k <= n; ++k) {
        // Missing marks are looked at only on excluded radiographs, which keeps notMeasured a
        // subset of excluded.
        if (series.excluded[k] != 0) {
            quality.excluded.push_back(k);
            if (measured.missing[k] != 0) quality.notMeasured.push_back(k);
        }
        // Entry k speaks of the step from k to k + 1, so the last radiograph has none and k stops
        // at n - 1.
        if (k < n && series.disconnected[k] != 0) quality.disconnectedAfter.push_back(k);
    }
    for (const int months : followUpMonths) {
        const FollowUpValue value = followUpValue(data, series, months, windowPercent);
        if (!value.value) quality.missing.push_back({months, value.reason});
    }
    return quality;
}

bool isCalendarDay(DateNumber date) {
    // Negative numbers go first: their remainders would be negative too, and the casts to unsigned
    // below need values of 0 to 99.
    if (date < 0) return false;
    namespace c = std::chrono;
    const c::year_month_day day{c::year(date / 10000),
                                c::month(static_cast<unsigned>(date / 100 % 100)),
                                c::day(static_cast<unsigned>(date % 100))};
    // ok() knows the month lengths and leap years: 20230229 splits into 2023, 2 and 29 and fails,
    // 20240229 passes. Zero fails through its month 0.
    return day.ok();
}

}  // namespace

std::string isoDate(DateNumber date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
    return text;
}

DateNumber dateNumber(int year, int month, int day) {
    // With the year in the highest digits, comparing two such numbers compares the dates, which
    // implausibleDates relies on.
    return year * 10000 + month * 100 + day;
}

HipQuality hipQuality(const Evaluation& data, const std::vector<int>& followUpMonths,
                      double windowPercent) {
    HipQuality hip;
    const int n = data.file.radiographCount;
    for (int k = 1; k <= n; ++k) hip.dates.push_back(data.file.dateExact[k]);
    hip.observationDays = n >= 1 ? data.file.timeDays[n] : 0;
    for (const auto& [name, parameter] : kQualitySeries)
        hip.series.push_back(seriesQuality(data, name, parameter, followUpMonths, windowPercent));
    return hip;
}

// Reports at most one problem per date, in radiograph order. The run date itself is not late, as
// the comparison is strict.
std::vector<ImplausibleDate> implausibleDates(const HipQuality& hip, DateNumber runDate) {
    std::vector<ImplausibleDate> found;
    const DateNumber earliest = dateNumber(kEarliestPlausibleYear, 1, 1);
    for (std::size_t i = 0; i < hip.dates.size(); ++i) {
        const DateNumber date = hip.dates[i];
        const int radiograph = static_cast<int>(i + 1);
        // A date that is no day at all says so before whether it is early or late.
        if (!isCalendarDay(date))
            found.push_back({radiograph, date, DateProblem::NoCalendarDay});
        else if (date < earliest)
            found.push_back({radiograph, date, DateProblem::BeforeEarliest});
        else if (runDate > 0 && date > runDate)
            found.push_back({radiograph, date, DateProblem::AfterRunDate});
    }
    return found;
}

bool implausibleSpan(const HipQuality& hip) {
    // A span of exactly the limit still passes.
    return hip.observationDays > kLongestPlausibleObservationDays;
}

std::string missingReasonText(MissingReason reason) {
    switch (reason) {
        case MissingReason::None:
            return "has a value";
        case MissingReason::NoExamination:
            return "no examination in the window";
        case MissingReason::NotJoined:
            return "not joined to the baseline";
        case MissingReason::OutsideSeries:
            return "outside the series";
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

}  // namespace oskaplot
