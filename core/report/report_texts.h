// What a study report says about how it was made: the analysis settings, the follow-ups, the
// grouping and the thresholds, as the first page and the figure captions state them.
#pragma once

#include <string>

#include "core/data/settings.h"
#include "core/report/study_report.h"

namespace oskaplot {

// What the report model does not hold but the report states: the settings the hips were
// analysed with and the day it was written.
struct ReportRendering {
    Settings analysis;  // comp limit, time limit and dual comp of the analysis
    std::string today;  // as the views print dates
    char decimalSeparator = '.';
};

// "comp limit 3 mm, time limit 60 months, dual comp OFF".
std::string analysisSettingsText(const Settings& analysis);

// "6, 12, 24 and 60 months".
std::string followUpsText(const std::vector<int>& followUpMonths);

// How a follow-up value, the baseline and the wear rate are defined, with the window, the
// rule that takes a follow-up's value, and the conventions of the measures.
std::string definitionsText(double windowPercent, char decimalSeparator,
                            FollowUpRule rule = FollowUpRule::NearestExamination);

// "by the directory of each data file" or "none (all hips in one group)".
std::string groupingText(GroupBy groupBy);

// The four flags with their thresholds, separated by "; ".
std::string thresholdsText(const SummaryThresholds& thresholds, char decimalSeparator);

// Which test compared which groups, or why none was compared.
std::string comparisonText(const StudyReport& report);

// Under each table of the comparisons at each follow-up: separate tests, uncorrected, how many
// p-values there are, and which comparison is the primary one.
std::string multiplicityText(const StudyReport& report);

// The signs of X and Y of head, cup and wear, and what a total is.
std::string conventionsText();

}  // namespace oskaplot
