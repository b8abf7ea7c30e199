// A small study of analysed sets built in memory: two groups of hips whose follow-up values
// are simple multiples, so the statistics can be worked by hand, and a refused file.
#pragma once

#include <string>
#include <vector>

#include "core/report/study_report.h"

namespace oskaplot::test {

// One hip: radiographs at 0, 6, 12 and 24 months (or only the first three), every step drawn.
// Cup X is `scale` * 0.1, 0.2, 0.3 mm at 6, 12, 24 months, cup Y 0, so the cup total equals cup
// X; head X is twice cup X, head Y -cup X. The wear grows by `wearRate` mm/year in X.
struct CohortHip {
    std::string file;
    double scale = 1;
    double wearRate = 0.1;
    int radiographs = 4;
    float inclination = 40;
    bool anteversionMeasured = true;
};

inline Evaluation evaluatedHip(const CohortHip& hip) {
    Evaluation data;
    const float days[] = {0, 182.5f, 365, 730};
    const float cup[] = {0, 0.1f, 0.2f, 0.3f};
    const DateNumber dates[] = {20200101, 20200701, 20201231, 20211231};
    data.file.radiographCount = static_cast<int16_t>(hip.radiographs);
    data.file.observationMonths = static_cast<int16_t>(hip.radiographs == 4 ? 24 : 12);
    for (int k = 1; k <= hip.radiographs; ++k) {
        const float c = static_cast<float>(hip.scale) * cup[k - 1];
        data.file.timeDays[k] = days[k - 1];
        data.file.dateExact[k] = dates[k - 1];
        data.analysis.cupX.value[k] =
            5 + c;  // relative to the first radiograph: the offset drops out
        data.analysis.cupY.value[k] = 2;
        data.analysis.headX.value[k] = 2 * c;
        data.analysis.headY.value[k] = -c;
        data.analysis.wearX.value[k] = static_cast<float>(hip.wearRate) * days[k - 1] / 365;
        for (SeriesAnalysis* s : {&data.analysis.cupX, &data.analysis.cupY, &data.analysis.headX,
                                  &data.analysis.headY, &data.analysis.wearX, &data.analysis.wearY})
            s->disconnected[k] = k == hip.radiographs ? 1 : 0;
    }
    data.file.inclination.raw[1] = hip.inclination;
    data.file.anteversion.raw[1] = 15;
    data.file.anteversion.missing[1] = hip.anteversionMeasured ? 0 : 1;
    return data;
}

inline ReportInput cohortInput(const CohortHip& hip, const ReportOptions& options) {
    const std::string group = groupNameOf(hip.file, "/study", options.groupBy);
    return analysedReportInput(reportHip(evaluatedHip(hip), hip.file, group, options.thresholds,
                                         options.followUpMonths, options.windowPercent,
                                         options.followUpRule));
}

// In input order: C/lost.dat (refused, the only file of C), A/1, B/1, A/2, B/broken.dat
// (refused), B/2 (three radiographs: nothing at 24 months, no wear rate), A/3.
// Cup X at 12 months: A 0.2, 0.4, 0.6; B 0.8, 1.2. At 24 months: A 0.3, 0.6, 0.9; B 1.2.
// Wear rates: A 0.1, 0.15, 0.3; B 0.25.
inline std::vector<ReportInput> smallCohort(const ReportOptions& options) {
    std::vector<ReportInput> inputs;
    inputs.push_back(refusedReportInput("C/lost.dat", "C", "cannot be opened"));
    inputs.push_back(cohortInput({"A/1.dat", 1, 0.1, 4, 40, true}, options));
    inputs.push_back(cohortInput({"B/1.dat", 4, 0.25, 4, 40, true}, options));
    inputs.push_back(cohortInput({"A/2.dat", 2, 0.15, 4, 55, false}, options));
    inputs.push_back(refusedReportInput("B/broken.dat", "B", "record 2 ends before its wear row."));
    inputs.push_back(cohortInput({"B/2.dat", 6, 0.25, 3, 40, true}, options));
    inputs.push_back(cohortInput({"A/3.dat", 3, 0.3, 4, 40, true}, options));
    return inputs;
}

}  // namespace oskaplot::test
