// Data sets filled in code for the table file tests: the analysis outputs are set directly.
#pragma once

#include "core/analysis/evaluation.h"

namespace oskaplot::testing {

// n radiographs, 365 days apart, nothing excluded, every flag 0 except the last radiograph's,
// so one segment that starts at radiograph 1.
inline Evaluation tableSet(int n) {
    Evaluation data;
    data.file.patientLabel = "Doe John 1950";
    data.file.sideOfProsthesis = "right";
    data.file.radiographCount = static_cast<int16_t>(n);
    for (int i = 1; i <= n; ++i) {
        data.file.timeDays[i] = static_cast<float>(365 * (i - 1));
        for (Parameter p : kAllParameters) {
            data.analysis.series(p).disconnected[i] = i == n ? 1 : 0;
            data.analysis.series(p).segmentStart[i] = 1;
        }
    }
    return data;
}

}  // namespace oskaplot::testing
