// A fitted model's mean of one group over time with its 95 % confidence band, as a report's
// figure draws it over the hips' curves.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/statistics/sample_statistics.h"

namespace oskaplot {

struct ModelCurvePoint {
    double months = 0;
    double mean = 0;                         // mm
    std::optional<ConfidenceInterval> band;  // empty where the model gives no interval
};

struct GroupModelCurve {
    std::size_t group = 0;                // index into StudyReport::groups
    std::vector<ModelCurvePoint> points;  // in increasing months
};

}  // namespace oskaplot
