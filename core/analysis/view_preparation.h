// The data work of the four view buttons: each brings the data set up to date for its view.
#pragma once

#include "core/data/measurement_set.h"

namespace oskaplot {

// The eight analysis runs in table order (compAxis 2 for the X parameters, 1 for the Y
// parameters, 3 for the angles), keeping the HeadX and HeadY counts. compAxis stays 3.
void runStandardAnalysis(MeasurementSet& set);

// "GRAPHICS": the standard analysis, then the overlap counts of every series whose overlap map
// the graphs do not draw are cleared, then the time range of the radiographs and the value
// range +-5 x inverseScale.
void prepareGraphicsView(MeasurementSet& set);

// "KINEPLOT": the path ranges +-3 mm around the new origin, scaled, then the standard analysis.
void prepareKineplotView(MeasurementSet& set);

// "SHOW TABLE": the standard analysis; the plot ranges stay as they are.
void prepareTableView(MeasurementSet& set);

// "COMP-ANALYSIS": HeadX (compAxis 2) and HeadY (compAxis 1) only, their counts reset first.
void prepareComparabilityView(MeasurementSet& set);

}  // namespace oskaplot
