// The tables of the report's mixed models: per series the MMRM's means and differences, the
// covariance of the follow-ups, the growth model's choice of time function and its fixed effects,
// each with what the fit could not estimate, worded with the groups' names and months.
#pragma once

#include <string>
#include <vector>

#include "core/report/report_tables.h"

namespace oskaplot {

// Empty when the report fits no model; the first table's lead states the models.
std::vector<ReportTable> mixedModelTables(const StudyReport& report, char decimalSeparator);

// The name of a growth model's fixed effect with the groups' names: "intercept (A)",
// "log(1 + months): B - A".
std::string fixedEffectName(const GrowthFixedEffect& effect, const GrowthModelResult& result,
                            const StudyReport& report);

}  // namespace oskaplot
