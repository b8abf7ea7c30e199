/*
 * Lays out the threshold results of a finished StudyReport as rows of text; the judging itself is
 * left to migrationZone and zonesOf. Both public functions build title, headers and notes first
 * and then append rows in the order of report.groups, one per group for the migration and one per
 * group and flag for the flags. Cells meet their column headers by position alone, so a column
 * that is added, moved or removed has to change in both places. The report is only read.
 */
#include "core/report/threshold_tables.h"

#include <cmath>

#include "core/data/outside_text.h"
#include "core/data/print_form.h"
#include "core/report/threshold_zones.h"
#include "core/statistics/fisher_exact.h"

namespace oskaplot {

namespace {

using Row = std::vector<std::string>;

// One decimal shows the limits 0.2 and 1.0 in full. A limit with more decimals would be rounded in
// the texts while migrationZone still compared the unrounded one.
std::string limitText(float millimetres, char separator) {
    return fixedDecimals(millimetres, 1, separator) + " mm";
}

// Whether the interval stays in the zone of the mean, or which other zones it reaches into.
std::string intervalZonesText(const ConfidenceInterval& interval, MigrationZone ofMean) {
    const std::vector<MigrationZone> zones = zonesOf(interval);
    // For a mean at risk, an interval from 0.3 to 0.8 mm gives "entirely at risk", and one from
    // 0.1 to 0.8 mm gives "reaches into acceptable".
    if (zones.size() == 1 && zones.front() == ofMean) return "entirely " + zoneName(ofMean);
    std::string others;
    for (const MigrationZone zone : zones) {
        if (zone == ofMean) continue;
        if (!others.empty()) others += " and ";
        others += zoneName(zone);
    }
    // Nothing is left to name when zonesOf found no zones, as for an end that is not finite; the
    // cell then stays blank instead of claiming either.
    return others.empty() ? std::string() : "reaches into " + others;
}

Row proximalMigrationRow(const GroupReport& group, char separator) {
    const SampleStatistics& s = group.cupYAt24Months;
    const auto number = [separator](double v) {
        return fixedDecimals(v, kMillimetreDecimals, separator);
    };
    // Starts as the row of a group that cannot be judged, so each early return below leaves a
    // complete row of eight cells. The second cell counts the group's hips, the third only those
    // with a value at 24 months.
    Row row = {
        group.name,      std::to_string(group.hips.size()), std::to_string(s.n), "", "", "", "",
        "needs two hips"};
    if (!s.mean) return row;
    row[3] = number(*s.mean);
    // The limits judge a group by its mean and interval, never a single hip.
    const std::optional<MigrationZone> zone = migrationZone(*s.mean);
    // A group with one value still shows its mean, set above, but keeps blank interval and zone
    // cells and the text "needs two hips".
    if (s.n < 2 || !s.meanInterval95 || !zone) return row;
    row[6] = zoneName(*zone);
    row[4] = number(s.meanInterval95->lower);
    row[5] = number(s.meanInterval95->upper);
    row[7] = intervalZonesText(*s.meanInterval95, *zone);
    return row;
}

// The limits and the months come from the constants, so the text follows a change of them. The
// words "two years" are literal and have to be changed by hand together with
// kProximalMigrationMonths.
std::string proximalMigrationLead(const StudyReport& report, char separator) {
    const std::string months = std::to_string(kProximalMigrationMonths);
    return "Proximal migration of the cup is cup Y (positive = cranial, as the data files define "
           "it) relative to its baseline at " +
           months +
           " months after the first radiograph (the data files hold no date of the "
           "operation), taken by the report's follow-up rule and window (± " +
           singleText(static_cast<float>(report.windowPercent), separator) +
           " %) whatever the follow-ups chosen. A group's mean at two years is judged against "
           "published limits: up to " +
           limitText(kAcceptableProximalMigration, separator) + " acceptable, from " +
           limitText(kUnacceptableProximalMigration, separator) +
           " unacceptable, between at risk. A group is judged by its interval: the last column "
           "says whether the whole 95 % confidence interval lies in the zone of the mean or "
           "reaches into another. A group with fewer than two values is not judged.";
}

// Rounds to whole percent, halves upwards: 1 of 8 hips gives "1 (13 %)". Each cell is rounded
// alone, so a row's shares need not add up to 100: three cells of 1 in 3 show 33 % each.
std::string countCell(int count, double share) {
    return std::to_string(count) + " (" + std::to_string(std::lround(share * 100)) + " %)";
}

std::string flagTestCell(const std::optional<double>& p, char separator) {
    return p ? pValueText(*p, separator) : "no hip determined";
}

std::string flagsNote(const StudyReport& report) {
    // This return also protects the text below, which names the first group: a comparison exists
    // only where there is a first group to compare with.
    if (report.comparisons.empty())
        return "Each hip is judged alone against each threshold; a hip without the values a flag "
               "needs cannot be determined.";
    return "Each hip is judged alone against each threshold. p: " +
           std::string(kShareComparisonTest) +
           " of the share of hips flagged among the hips whose flag is determined, each later "
           "group against " +
           isolated(report.groups.front().name) +
           "; hips that cannot be determined are left out of the test, and where a group has "
           "none determined there is no test. Separate tests per flag and group, not corrected "
           "for multiple comparisons.";
}

}  // namespace

ReportTable proximalMigrationTable(const StudyReport& report, char separator) {
    ReportTable table{ReportTableKind::ProximalMigration,
                      ReportSection::Thresholds,
                      std::nullopt,
                      "Proximal migration of the cup (cup Y [mm]) at " +
                          std::to_string(kProximalMigrationMonths) +
                          " months: group mean with its 95 % confidence interval (Student t) "
                          "against the limits " +
                          limitText(kAcceptableProximalMigration, separator) + " and " +
                          limitText(kUnacceptableProximalMigration, separator),
                      {"group", "hips", "n", "mean", "95 % CI lower", "95 % CI upper",
                       "zone of the mean", "interval"},
                      {},
                      proximalMigrationLead(report, separator),
                      std::string("Limits: ") + kProximalMigrationReference};
    for (const GroupReport& group : report.groups)
        table.rows.push_back(proximalMigrationRow(group, separator));
    return table;
}

ReportTable flagsTable(const StudyReport& report, char separator) {
    ReportTable table{
        ReportTableKind::Flags,
        ReportSection::Thresholds,
        std::nullopt,
        "Hips flagged by the single-hip thresholds: number of hips (share of the "
        "group's hips)",
        {"group", "flag", "hips", "hips flagged", "hips not flagged", "hips not determined"},
        {},
        {},
        flagsNote(report)};
    const bool tested = !report.comparisons.empty();
    // The header and the cell pushed in the loop hang on the same condition; if they differed,
    // rows and headers would have unequal lengths.
    if (tested) table.columnHeaders.push_back("p (Fisher)");
    for (std::size_t g = 0; g < report.groups.size(); ++g) {
        const GroupReport& group = report.groups[g];
        for (const ReportFlag flag : kReportFlags) {
            const FlagCount& count = group.flag(flag);
            Row row = {group.name,
                       flagName(flag, report.thresholds, separator),
                       std::to_string(count.hips()),
                       countCell(count.flagged, count.flaggedShare()),
                       countCell(count.notFlagged, count.notFlaggedShare()),
                       countCell(count.undetermined, count.undeterminedShare())};
            // The first group is the reference and gets a blank cell. The comparisons start with
            // the second group, hence the shift by one: group 1 reads comparisons[0]. The flag's
            // enumerator value is the index into flagPValues.
            if (tested)
                row.push_back(
                    g == 0
                        ? ""
                        : flagTestCell(
                              report.comparisons[g - 1].flagPValues[static_cast<std::size_t>(flag)],
                              separator));
            table.rows.push_back(std::move(row));
        }
    }
    return table;
}

}  // namespace oskaplot
