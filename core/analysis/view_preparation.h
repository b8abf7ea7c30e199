// The data work of the four view buttons: each analyses the series its view shows and stores
// the results with them in the data set.
#pragma once

#include "core/analysis/analyse_series.h"
#include "core/data/measurement_set.h"

namespace oskaplot {

// The analysis inputs taken from the loaded data and the current settings.
AnalysedRadiographs analysedRadiographs(const MeasurementSet& set);
AnalysisSettings analysisSettings(const MeasurementSet& set);

// The distances that judge a parameter: the y-lines for the X parameters, the x-lines for the Y
// parameters, all six for the angles.
DistanceSet distanceSetOf(Parameter p);

// The analysis of one parameter of the set by its own distances.
SeriesAnalysis analyseParameter(const MeasurementSet& set, Parameter p);

// Stores an analysis with its series for the views.
void storeAnalysis(ParameterSeries& series, const SeriesAnalysis& analysis);

// All eight parameters analysed and stored, with the HeadX and HeadY counts of radiographs
// without a partner.
void runStandardAnalysis(MeasurementSet& set);

// "GRAPHICS": the standard analysis, then the overlap counts of every series whose overlap map
// the graphs do not draw are cleared, then the graph ranges: the time range of the radiographs and
// the value range +-5 x inverseScale.
void prepareGraphicsView(MeasurementSet& set);

// "KINEPLOT": the path ranges +-3 mm around the new origin, scaled, then the standard analysis.
void preparePathView(MeasurementSet& set);

// "SHOW TABLE": the standard analysis; no plot ranges.
void prepareTableView(MeasurementSet& set);

// "COMP-ANALYSIS": HeadX and HeadY only, with their counts.
void prepareComparabilityView(MeasurementSet& set);

}  // namespace oskaplot
