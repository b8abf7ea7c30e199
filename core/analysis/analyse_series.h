// The comparability analysis of one parameter series: which radiographs have a comparable
// partner, where the diagram is disconnected, the overlap counts and the analysed values.
#pragma once

#include <cstdint>

#include "core/data/measurement_set.h"

namespace oskaplot {

// Analyses `series` with the settings of `set` (comp limit, time limit, dual comp) and the
// distance set chosen by `set.compAxis`, which the caller sets before each run. Clears and
// fills the series' excluded, breakFlag, value and aux and the analysis work arrays of `set`.
// Returns the number of radiographs without a comparable partner.
//
// A pair that passes every test but whose two times are equal has no rate; it is treated as
// not comparable.
int16_t analyseSeries(MeasurementSet& set, ParameterSeries& series);

}  // namespace oskaplot
