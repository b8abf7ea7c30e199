/*
 * Turns the quality findings of each hip into table rows of finished text. One table lists
 * implausible dates and spans and is left out when there are none; the other renders each series
 * as a fixed set of cells and joins the series of a hip whose cells are equal. The totals come
 * from the same tests as the rows of the first table, so the two agree. Radiograph numbers count
 * from 1, while the date lists are indexed from 0.
 */
#include "core/report/data_quality_tables.h"

#include <algorithm>
#include <utility>

#include "core/data/load.h"

namespace oskaplot {

namespace {

using Row = std::vector<std::string>;

// "2, 5, 7"
std::string numbersText(const std::vector<int>& numbers) {
    std::string text;
    for (const int number : numbers) text += (text.empty() ? "" : ", ") + std::to_string(number);
    return text;
}

// "all" where the numbers are 1 to `count`.
std::string numbersOrAll(const std::vector<int>& numbers, std::size_t count) {
    // Only the number of entries is compared, which is enough as long as they are distinct and
    // come from the `count` possible ones. A single possible entry is written out as its number.
    return count > 1 && numbers.size() == count ? "all" : numbersText(numbers);
}

std::string dateOf(const HipQuality& hip, int radiograph) {
    // Number 1 is index 0. A number of 0 wraps to a huge index and, like one past the end, gives
    // an empty text.
    const auto i = static_cast<std::size_t>(radiograph - 1);
    return i < hip.dates.size() ? isoDate(hip.dates[i]) : std::string();
}

// The baseline's number and date: a date stays whole on its line as a cell of its own.
Row baselineCells(const HipQuality& hip, const SeriesQuality& series) {
    if (!series.baseline) return {"none", ""};
    return {std::to_string(*series.baseline), dateOf(hip, *series.baseline)};
}

std::string excludedCell(const HipQuality& hip, const SeriesQuality& series) {
    const std::size_t n = hip.dates.size();
    if (n > 1 && series.notMeasured.size() == n) return "all (not measured)";
    std::string text = numbersOrAll(series.excluded, n);
    if (!series.notMeasured.empty())
        text += " (not measured: " + numbersText(series.notMeasured) + ")";
    return text;
}

// "3\u20134, 7\u20138": the steps between two radiographs.
std::string stepsCell(const HipQuality& hip, const SeriesQuality& series) {
    // n radiographs have n - 1 steps, so this holds when every step is disconnected. With two
    // radiographs the one step is written out as 1–2.
    if (hip.dates.size() > 2 && series.disconnectedAfter.size() + 1 == hip.dates.size())
        return "all";
    std::string text;
    for (const int k : series.disconnectedAfter)
        text += (text.empty() ? "" : ", ") + std::to_string(k) + "\u2013" + std::to_string(k + 1);
    return text;
}

// "24, 60: outside the series; 12: not joined to the baseline", by reason; "all: ..." where
// every follow-up is missing for one reason.
std::string missingCell(const SeriesQuality& series, std::size_t followUps) {
    std::string text;
    for (const MissingReason reason :
         {MissingReason::NoExamination, MissingReason::NotJoined, MissingReason::OutsideSeries}) {
        // Months are gathered reason by reason in a fixed order, so equal findings give equal
        // text, which hipQualityTable relies on when it joins rows. "all" appears when one reason
        // covers every follow-up; three missing ones split two and one are listed by month.
        std::vector<int> months;
        for (const MissedFollowUp& missed : series.missing)
            if (missed.reason == reason) months.push_back(missed.months);
        if (months.empty()) continue;
        if (!text.empty()) text += "; ";
        text += numbersOrAll(months, followUps) + ": " + missingReasonText(reason);
    }
    return text;
}

// A year counts as 365 days here, as in the limit that plausibilityText states: 7300 days are 20
// years.
std::string yearsText(double days, char separator) {
    return fixedDecimals(days / 365.0, 1, separator);
}

}  // namespace

DateFindings dateFindings(const StudyReport& report) {
    DateFindings findings;
    for (const ReportHip& hip : report.hips) {
        const auto dates = implausibleDates(hip.quality, report.runDate);
        findings.dates += static_cast<int>(dates.size());
        findings.hipsWithDates += dates.empty() ? 0 : 1;
        findings.longSpans += implausibleSpan(hip.quality) ? 1 : 0;
    }
    return findings;
}

std::string plausibilityText(const StudyReport& report) {
    std::string text = "A radiograph's date is implausible before " +
                       isoDate(dateNumber(kEarliestPlausibleYear, 1, 1));
    if (report.runDate > 0)
        text += ", after the day of this report (" + isoDate(report.runDate) + ")";
    // The limit is cut to whole years, so one that is no multiple of 365 days would be stated too
    // low.
    return text +
           " or where it names no day of the calendar; an observation is implausible where "
           "its first and last radiographs lie over " +
           std::to_string(static_cast<int>(kLongestPlausibleObservationDays / 365)) +
           " years apart. The data stay as read.";
}

std::optional<ReportTable> implausibleDatesTable(const StudyReport& report, char separator) {
    ReportTable table{ReportTableKind::ImplausibleDates,
                      ReportSection::DataQuality,
                      std::nullopt,
                      "Implausible dates and observation spans",
                      {"file", "group", "radiograph", "date", "finding"},
                      {},
                      plausibilityText(report),
                      {}};
    for (const ReportHip& hip : report.hips) {
        const HipQuality& quality = hip.quality;
        for (const ImplausibleDate& found : implausibleDates(quality, report.runDate)) {
            // A problem other than the first two gets the last text, so a new DateProblem value
            // needs a branch of its own here.
            const std::string finding =
                found.problem == DateProblem::NoCalendarDay ? "no day of the calendar"
                : found.problem == DateProblem::BeforeEarliest
                    ? "before " + isoDate(dateNumber(kEarliestPlausibleYear, 1, 1))
                    : "after the day of this report";
            table.rows.push_back({hip.summary.fileName, hip.group, std::to_string(found.radiograph),
                                  isoDate(found.date), finding});
        }
        if (implausibleSpan(quality)) {
            const int last = static_cast<int>(quality.dates.size());
            table.rows.push_back(
                {hip.summary.fileName, hip.group, "1\u2013" + std::to_string(last),
                 dateOf(quality, 1) + " to " + dateOf(quality, last),
                 "observed over " + yearsText(quality.observationDays, separator) + " years"});
        }
    }
    if (table.rows.empty()) return std::nullopt;
    return table;
}

ReportTable hipQualityTable(const StudyReport& report) {
    ReportTable table{
        ReportTableKind::HipQuality,
        ReportSection::DataQuality,
        std::nullopt,
        "Data quality per hip and series",
        {"file", "group", "series", "baseline", "its date", "without a comparable partner",
         "steps not spanned", "follow-ups [months] without a value"},
        {},
        "Per hip, series with the same findings share a row; a hip without findings has one row "
        "with its baseline. The baseline is the first radiograph with a comparable partner "
        "(none: no radiograph has one). A step between two radiographs (3\u20134) that no "
        "comparable pair spans is where the diagram is disconnected: what follows is not joined "
        "to the baseline. A follow-up without a value gives its reason. Radiographs are numbered "
        "in date order.",
        {}};
    for (const ReportHip& hip : report.hips) {
        // The findings of each series as cells, series with equal cells joined in one row.
        std::vector<std::pair<std::string, Row>> rows;
        for (const SeriesQuality& series : hip.quality.series) {
            Row cells = baselineCells(hip.quality, series);
            // The elements of an initializer list are const, so each cell is copied into the loop
            // variable and that copy is moved.
            for (std::string cell :
                 {excludedCell(hip.quality, series), stepsCell(hip.quality, series),
                  missingCell(series, report.followUpMonths.size())})
                cells.push_back(std::move(cell));
            // Rows keep the order in which their findings first occur. If series A and B share a
            // baseline and have no findings, and C has step 3–4 not spanned, the rows are "A, B"
            // and "C".
            const auto same = std::find_if(rows.begin(), rows.end(),
                                           [&](const auto& row) { return row.second == cells; });
            if (same == rows.end())
                rows.emplace_back(series.series, std::move(cells));
            else
                same->first += ", " + series.series;
        }
        // This also applies to a hip with a single series, whose name is then not shown.
        if (rows.size() == 1) rows.front().first = "all series";
        for (auto& [series, cells] : rows) {
            Row row = {hip.summary.fileName, hip.group, series};
            // The three leading cells and the five of the findings fill the eight columns named
            // above; a column added there needs its cell in the same position here.
            row.insert(row.end(), cells.begin(), cells.end());
            table.rows.push_back(std::move(row));
        }
    }
    return table;
}

}  // namespace oskaplot
