// The estimates of a report's mixed models as RFC 4180 CSV in UTF-8, for checking and further
// use: a row per model, series, group and follow-up, and rows for the fixed effects, variance
// components, log-likelihoods and the choice of the time function.
#pragma once

#include <string>

#include "core/report/study_report.h"

namespace oskaplot {

inline constexpr const char* kModelResultsHeader =
    "model,series,quantity,group,months,term,estimate,se,df,ci_lower,ci_upper,p,difference,"
    "difference_se,difference_df,difference_ci_lower,difference_ci_upper,difference_p,values,"
    "hips,status";

// "cup_y", "head_total", "wear_magnitude": the measure's name as a CSV value.
std::string seriesKey(ReportMeasure measure);

// The header row, then per series the MMRM's rows and then the growth model's: the means per
// group and follow-up, the covariance, the log-likelihood; the candidates' ML log-likelihoods
// and AICs, the chosen time function, the fixed effects, the variance components. Numbers in
// the shortest form that reads back as the same double, with a decimal point; a missing value
// is an empty field; CR LF line ends.
std::string modelResultsText(const StudyReport& report);

}  // namespace oskaplot
