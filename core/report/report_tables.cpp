/*
 * Lays out a study report as tables of finished text cells, ready to be placed without further
 * calculation. reportTables is the way in: it calls one builder per table, adds those built
 * elsewhere and sorts them by section. The builders read the group statistics, comparisons and
 * hips of the report and turn numbers into text through CellFormat and fixedDecimals, so rounding
 * and the decimal separator are handled in one place. Headers and rows are written separately and
 * must agree in number and order of columns.
 */
#include "core/report/report_tables.h"

#include "core/report/mixed_model_tables.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <utility>

#include "core/report/data_quality_tables.h"
#include "core/report/report_texts.h"
#include "core/report/threshold_tables.h"

namespace oskaplot {

namespace {

using Row = std::vector<std::string>;

// The order must match the cells that appendStatistics pushes, as nothing ties a header to its
// cell but the position.
const Row kStatisticsHeaders = {"n",      "mean",    "SD",     "95 % CI lower", "95 % CI upper",
                                "median", "minimum", "maximum"};
// appendDifference fills these columns in this order and also uses their number to pad a row
// without a test.
const Row kDifferenceHeaders = {"difference", "95 % CI lower", "95 % CI upper", "df", "p"};

// Formats one number with fixed decimals and separator. A missing value becomes an empty cell, so
// that it cannot be read as a zero.
class CellFormat {
public:
    CellFormat(int decimals, char separator) : decimals_(decimals), separator_(separator) {}
    std::string operator()(const std::optional<double>& value) const {
        return value ? fixedDecimals(*value, decimals_, separator_) : std::string();
    }

private:
    int decimals_;
    char separator_;
};

void appendStatistics(Row& row, const SampleStatistics& s, const CellFormat& number) {
    // n is written even when it is 0, while statistics that are not defined for so few values stay
    // blank. The row keeps its eight cells either way.
    row.push_back(std::to_string(s.n));
    row.push_back(number(s.mean));
    row.push_back(number(s.standardDeviation));
    row.push_back(number(s.meanInterval95 ? std::optional(s.meanInterval95->lower) : std::nullopt));
    row.push_back(number(s.meanInterval95 ? std::optional(s.meanInterval95->upper) : std::nullopt));
    row.push_back(number(s.median));
    row.push_back(number(s.minimum));
    row.push_back(number(s.maximum));
}

// The difference of the means where both exist; its interval and test where Welch's test is
// defined.
void appendDifference(Row& row, const SampleStatistics& group, const SampleStatistics& first,
                      const std::optional<WelchComparison>& test, const CellFormat& number,
                      char separator) {
    if (test) {
        row.push_back(number(test->difference));
        row.push_back(number(test->difference95.lower));
        row.push_back(number(test->difference95.upper));
        row.push_back(fixedDecimals(test->degreesOfFreedom, kDegreesOfFreedomDecimals, separator));
        row.push_back(pValueText(test->pValue, separator));
        return;
    }
    // Without a test the difference can still be told when both groups have a mean, so means of
    // 1.5 and 1.2 give 0.3 with no interval or p value.
    row.push_back(group.mean && first.mean ? number(*group.mean - *first.mean) : std::string());
    // Pads the interval, df and p with empty cells. A row of group and follow-up has 3 cells after
    // the difference and grows by 4 to 7, the number of headers.
    row.resize(row.size() + kDifferenceHeaders.size() - 1);
}

// Takes the first row by value, so the shared header constants are left unchanged.
Row joined(Row first, const Row& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

ReportTable filesTable(const StudyReport& report) {
    // The members are set by position: kind, section, measure, caption, then column headers. A
    // member added to ReportTable before these would shift them in every builder here.
    ReportTable table{ReportTableKind::Files,
                      ReportSection::Files,
                      std::nullopt,
                      "Data files",
                      {"file", "group", "radiographs", "first radiograph", "last radiograph",
                       "observation [months]", "refused"},
                      {},
                      {},
                      {}};
    for (const ReportFile& file : report.files) {
        if (file.refused) {
            // A refused file has no hip to look up, so its cells between group and message stay
            // empty and the message lands under "refused".
            table.rows.push_back({file.fileName, file.group, "", "", "", "", file.message});
            continue;
        }
        // file.hip is an index into report.hips and is dereferenced only here, after refused files
        // have been skipped.
        const HipSummary& hip = report.hips[*file.hip].summary;
        const std::vector<DateNumber>& dates = report.hips[*file.hip].quality.dates;
        // The dates are taken from the front and back of the list, and without dates both cells
        // stay blank while the counts are still given.
        table.rows.push_back({file.fileName, file.group, std::to_string(hip.radiographs),
                              dates.empty() ? "" : isoDate(dates.front()),
                              dates.empty() ? "" : isoDate(dates.back()),
                              std::to_string(hip.observationMonths), ""});
    }
    return table;
}

ReportTable laterBaselinesTable(const StudyReport& report) {
    ReportTable table{ReportTableKind::LaterBaselines,
                      ReportSection::DataQuality,
                      std::nullopt,
                      "Baselines other than the first radiograph",
                      {"file", "group", "series", "baseline radiograph"},
                      {},
                      {},
                      {}};
    for (const ReportHip& hip : report.hips)
        for (const LaterBaseline& later : hip.summary.laterBaselines)
            table.rows.push_back({hip.summary.fileName, hip.group, later.series,
                                  later.radiograph > 0
                                      ? std::to_string(later.radiograph)
                                      : "none (no radiograph with a comparable partner)"});
    return table;
}

// Why a hip's follow-up values of some series are missing, one reason per series; none where
// the hip has no such follow-up.
using MissingReasonsOf = std::function<std::vector<MissingReason>(const ReportHip&, std::size_t)>;

// Per group and follow-up: the values of the series and why those missing are missing.
ReportTable missingValuesTable(const StudyReport& report, std::string caption,
                               const MissingReasonsOf& reasonsOf) {
    ReportTable table{
        ReportTableKind::MissingFollowUps,
        ReportSection::DataQuality,
        std::nullopt,
        std::move(caption),
        {"group", "follow-up [months]", "values", "missing", "no examination in the window",
         "not joined to the baseline", "outside the series"},
        {},
        {},
        {}};
    for (const GroupReport& group : report.groups) {
        for (std::size_t f = 0; f < report.followUpMonths.size(); ++f) {
            // Counts series values, not hips, and "values" includes the missing ones. Three hips
            // with four series each give 12 values; if two lack an examination and one is not
            // joined, the row shows 12 values and 3 missing.
            int values = 0, noExamination = 0, notJoined = 0, outsideSeries = 0;
            for (const std::size_t h : group.hips) {
                for (const MissingReason reason : reasonsOf(report.hips[h], f)) {
                    ++values;
                    noExamination += reason == MissingReason::NoExamination ? 1 : 0;
                    notJoined += reason == MissingReason::NotJoined ? 1 : 0;
                    outsideSeries += reason == MissingReason::OutsideSeries ? 1 : 0;
                }
            }
            table.rows.push_back({group.name, std::to_string(report.followUpMonths[f]),
                                  std::to_string(values),
                                  std::to_string(noExamination + notJoined + outsideSeries),
                                  std::to_string(noExamination), std::to_string(notJoined),
                                  std::to_string(outsideSeries)});
        }
    }
    return table;
}

ReportTable missingMigrationTable(const StudyReport& report) {
    return missingValuesTable(
        report, "Missing follow-up values of head X, head Y, cup X and cup Y",
        [](const ReportHip& hip, std::size_t f) -> std::vector<MissingReason> {
            const HipSummary& summary = hip.summary;
            // A hip without this follow-up returns no reasons and so counts neither as a value nor
            // as missing.
            if (f >= summary.head.size() || f >= summary.cup.size()) return {};
            return {summary.head[f].xReason, summary.head[f].yReason, summary.cup[f].xReason,
                    summary.cup[f].yReason};
        });
}

ReportTable missingAngleChangesTable(const StudyReport& report) {
    return missingValuesTable(
        report, "Missing follow-up values of the inclination and anteversion changes",
        [](const ReportHip& hip, std::size_t f) -> std::vector<MissingReason> {
            // Both vectors are checked before either is read, so a hip counts with both angles or
            // with none.
            if (f >= hip.inclinationChange.size() || f >= hip.anteversionChange.size()) return {};
            return {hip.inclinationChange[f].reason, hip.anteversionChange[f].reason};
        });
}

// One row per group and follow-up, group by group. A group without values at a follow-up still
// gets its row, which keeps the rows of different measures aligned.
ReportTable followUpTable(const StudyReport& report, ReportMeasure measure, char separator) {
    const CellFormat number(kMillimetreDecimals, separator);
    ReportTable table{ReportTableKind::FollowUps,
                      ReportSection::Results,
                      measure,
                      measureName(measure) + " [" + measureUnit(measure) +
                          "] per follow-up: mean with its 95 % confidence interval (Student t)",
                      joined({"group", "follow-up [months]"}, kStatisticsHeaders),
                      {},
                      {},
                      {}};
    for (const GroupReport& group : report.groups) {
        for (std::size_t f = 0; f < report.followUpMonths.size(); ++f) {
            Row row = {group.name, std::to_string(report.followUpMonths[f])};
            appendStatistics(row, group.at(measure, f), number);
            table.rows.push_back(std::move(row));
        }
    }
    return table;
}

// The wear rate is one number per hip rather than one per follow-up, hence one row per group and
// no month column.
ReportTable wearRateTable(const StudyReport& report, char separator) {
    const CellFormat number(kWearRateDecimals, separator);
    ReportTable table{ReportTableKind::WearRate,
                      ReportSection::Results,
                      std::nullopt,
                      "wear rate [mm/year]: mean with its 95 % confidence interval (Student t)",
                      joined({"group"}, kStatisticsHeaders),
                      {},
                      {},
                      {}};
    for (const GroupReport& group : report.groups) {
        Row row = {group.name};
        appendStatistics(row, group.wearRate, number);
        table.rows.push_back(std::move(row));
    }
    return table;
}

// The first group is the reference in the caption as in the rows. It must exist, as front() on an
// empty list of groups is undefined.
std::string differenceCaption(const StudyReport& report, const std::string& what) {
    return what + ": difference of the mean from " + report.groups.front().name + ", " +
           report.comparisonTest;
}

ReportTable followUpDifferenceTable(const StudyReport& report, ReportMeasure measure,
                                    char separator) {
    const CellFormat number(kMillimetreDecimals, separator);
    ReportTable table{
        ReportTableKind::FollowUpDifferences,
        ReportSection::Comparisons,
        measure,
        differenceCaption(report, measureName(measure) + " [" + measureUnit(measure) + "]"),
        joined({"group", "follow-up [months]"}, kDifferenceHeaders),
        {},
        {},
        {}};
    const GroupReport& first = report.groups.front();
    for (const GroupComparison& comparison : report.comparisons) {
        // comparison.group is an index into report.groups. The sign follows from the order of the
        // arguments below: a positive difference means that this group's mean is above the first
        // group's.
        const GroupReport& group = report.groups[comparison.group];
        for (std::size_t f = 0; f < report.followUpMonths.size(); ++f) {
            Row row = {group.name, std::to_string(report.followUpMonths[f])};
            appendDifference(row, group.at(measure, f), first.at(measure, f),
                             comparison.at(measure, f), number, separator);
            table.rows.push_back(std::move(row));
        }
    }
    // The note is set after the rows because it belongs to the table as a whole, and the wear-rate
    // differences carry the same one.
    table.note = multiplicityText(report);
    return table;
}

ReportTable wearRateDifferenceTable(const StudyReport& report, char separator) {
    const CellFormat number(kWearRateDecimals, separator);
    ReportTable table{ReportTableKind::WearRateDifferences,
                      ReportSection::Comparisons,
                      std::nullopt,
                      differenceCaption(report, "wear rate [mm/year]"),
                      joined({"group"}, kDifferenceHeaders),
                      {},
                      {},
                      {}};
    for (const GroupComparison& comparison : report.comparisons) {
        const GroupReport& group = report.groups[comparison.group];
        Row row = {group.name};
        // The group comes before the reference, as in the follow-up table, so that the signs of
        // both tables read the same way.
        appendDifference(row, group.wearRate, report.groups.front().wearRate, comparison.wearRate,
                         number, separator);
        table.rows.push_back(std::move(row));
    }
    table.note = multiplicityText(report);
    return table;
}

}  // namespace

std::string pValueCell(double p, char separator) {
    const double smallest = std::pow(10.0, -kPValueDecimals);
    if (p < smallest) return "< " + fixedDecimals(smallest, kPValueDecimals, separator);
    return fixedDecimals(p, kPValueDecimals, separator);
}

// Writes the number with std::to_chars, which ignores the locale and puts a point, and swaps in
// the wanted separator at the end. 1234.567 with two decimals and a comma becomes "1234,57",
// without grouping of thousands.
std::string fixedDecimals(double value, int decimals, char decimalSeparator) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // Text longer than the 64 characters of the buffer, as for 1e70, gives an empty string rather
    // than a cut number.
    if (error != std::errc()) return {};
    std::string text(buffer, end);
    // -0.004 with two decimals first reads "-0.00" and becomes "0.00", while "-0.01" keeps its
    // sign because of the 1. This has to come before the separator is replaced, as the search
    // knows only the point.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);  // a value that rounds to zero has no sign
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text[point] = decimalSeparator;
    return text;
}

// A p value below the smallest one that can be shown is given as a bound, since rounding it to
// zero would claim an impossible certainty. With three decimals, 0.0004 would read "< 0.001" and
// 0.0123 would read "0.012".
std::string pValueText(double p, char decimalSeparator) {
    const double smallest = std::pow(10.0, -kPValueDecimals);
    if (p < smallest) return "< " + fixedDecimals(smallest, kPValueDecimals, decimalSeparator);
    return fixedDecimals(p, kPValueDecimals, decimalSeparator);
}

std::string sectionTitle(ReportSection section) {
    switch (section) {
        case ReportSection::Results:
            return "Results per follow-up";
        case ReportSection::Thresholds:
            return "Thresholds";
        case ReportSection::MixedModels:
            return "Mixed models";
        case ReportSection::Figures:
            return "Figures";
        case ReportSection::Comparisons:
            return "Comparisons at each follow-up";
        case ReportSection::DataQuality:
            return "Data quality";
        case ReportSection::Files:
            return "Data files";
    }
    // Reached only by a value outside the enumeration; a new section needs its case above or it
    // gets an empty title.
    return {};
}

// Rests on the order in which ReportSection is declared: Comparisons and whatever follows it form
// the appendix. Moving an enumerator can therefore move its tables between the main part and the
// appendix.
bool isAppendix(ReportSection section) {
    return section >= ReportSection::Comparisons;
}

// Builds the tables in an order that is convenient here and leaves their final place to the sort
// at the end. Those on comparisons, later baselines and implausible dates appear only when there
// is something to show.
std::vector<ReportTable> reportTables(const StudyReport& report, char decimalSeparator) {
    std::vector<ReportTable> tables;
    for (const ReportMeasure measure : kReportMeasures)
        tables.push_back(followUpTable(report, measure, decimalSeparator));
    tables.push_back(wearRateTable(report, decimalSeparator));
    tables.push_back(proximalMigrationTable(report, decimalSeparator));
    tables.push_back(flagsTable(report, decimalSeparator));
    // The difference tables read the first group as reference, so they are built only when there
    // are comparisons.
    if (!report.comparisons.empty()) {
        for (const ReportMeasure measure : kReportMeasures)
            tables.push_back(followUpDifferenceTable(report, measure, decimalSeparator));
        tables.push_back(wearRateDifferenceTable(report, decimalSeparator));
    }
    // Left out when it has no rows, as every series then starts from the first radiograph. The
    // other data quality tables built here are added even if nothing is missing.
    if (ReportTable later = laterBaselinesTable(report); !later.rows.empty())
        tables.push_back(std::move(later));
    tables.push_back(missingMigrationTable(report));
    tables.push_back(missingAngleChangesTable(report));
    if (auto dates = implausibleDatesTable(report, decimalSeparator)) tables.push_back(*dates);
    tables.push_back(hipQualityTable(report));
    tables.push_back(filesTable(report));
    for (ReportTable& table : mixedModelTables(report, decimalSeparator))
        tables.push_back(std::move(table));
    // Each part of the report adds its tables; the order of the sections is the report's.
    std::stable_sort(tables.begin(), tables.end(), [](const ReportTable& a, const ReportTable& b) {
        // Only the section is compared, and the stable sort keeps tables of one section in the
        // order they were added. The nine measures thus stay ahead of the wear rate within the
        // results, though tables of other sections were added later.
        return a.section < b.section;
    });
    return tables;
}

}  // namespace oskaplot
