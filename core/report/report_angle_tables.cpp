/*
 * Counts, per group and follow-up, how many changes of the two cup angles are missing and for
 * which reason, and lays the counts out as one table of the data quality section.
 */
#include "core/report/report_angle_tables.h"

namespace oskaplot {

ReportTable missingAngleChangesTable(const StudyReport& report) {
    ReportTable table{
        ReportTableKind::MissingFollowUps,
        ReportSection::DataQuality,
        std::nullopt,
        "Missing follow-up values of the inclination and anteversion changes",
        {"group", "follow-up [months]", "values", "missing", "no examination in the window",
         "not joined to the baseline", "outside the series"},
        {},
        {},
        {}};
    for (const GroupReport& group : report.groups) {
        for (std::size_t f = 0; f < report.followUpMonths.size(); ++f) {
            int values = 0, noExamination = 0, notJoined = 0, outsideSeries = 0;
            for (const std::size_t h : group.hips) {
                const ReportHip& hip = report.hips[h];
                // A hip whose two series do not both reach this follow-up enters none of the
                // counts, not even the number of values.
                if (f >= hip.inclinationChange.size() || f >= hip.anteversionChange.size())
                    continue;
                // The two angles count separately: ten hips with full series give 20 values, and a
                // hip whose two changes both lack an examination adds 2 to that reason.
                for (const MissingReason reason :
                     {hip.inclinationChange[f].reason, hip.anteversionChange[f].reason}) {
                    ++values;
                    noExamination += reason == MissingReason::NoExamination ? 1 : 0;
                    notJoined += reason == MissingReason::NotJoined ? 1 : 0;
                    outsideSeries += reason == MissingReason::OutsideSeries ? 1 : 0;
                }
            }
            // The missing column is the sum of the three reason columns, so the row adds up by
            // construction.
            table.rows.push_back({group.name, std::to_string(report.followUpMonths[f]),
                                  std::to_string(values),
                                  std::to_string(noExamination + notJoined + outsideSeries),
                                  std::to_string(noExamination), std::to_string(notJoined),
                                  std::to_string(outsideSeries)});
        }
    }
    return table;
}

}  // namespace oskaplot
