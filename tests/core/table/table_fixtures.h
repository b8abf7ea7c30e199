// Data sets filled in code for the table file tests: the analysis outputs are set directly.
#pragma once

#include "core/data/measurement_set.h"

namespace oskaplot::testing {

// n radiographs, 365 days apart, nothing excluded, every flag 0 except the last radiograph's,
// so one segment that starts at radiograph 1.
inline MeasurementSet tableSet(int n) {
    MeasurementSet set;
    set.patientLabel = "Doe John 1950";
    set.sideOfProsthesis = "right";
    set.radiographCount = static_cast<int16_t>(n);
    for (int i = 1; i <= n; ++i) {
        set.timeDays[i] = static_cast<float>(365 * (i - 1));
        for (Parameter p : kAllParameters) {
            set.series(p).disconnected[i] = i == n ? 1 : 0;
            set.series(p).segmentStart[i] = 1;
        }
    }
    return set;
}

}  // namespace oskaplot::testing
