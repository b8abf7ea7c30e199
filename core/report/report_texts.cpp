/*
 * Composes the sentences in which a study report says how it was made and how its groups were
 * compared. Each function builds a finished string from its arguments and keeps no state, so the
 * order of calls is free once the report passed in is filled. The wording describes calculations
 * done elsewhere, so a change to one of those rules needs the matching change here. Shared
 * passages are written once: the definitions end with the conventions, and both texts about tests
 * end with the same statement on the primary comparison.
 */
#include "core/report/report_texts.h"

#include "core/data/outside_text.h"
#include "core/data/print_form.h"
#include "core/data/settings_rules.h"
#include "core/report/report_tables.h"
#include "core/statistics/fisher_exact.h"

namespace oskaplot {

// The time limit is held in days but stated in months; timeLimitText does the conversion.
std::string analysisSettingsText(const Settings& analysis) {
    return "comp limit " + std::to_string(analysis.compLimitMm) + " mm, time limit " +
           timeLimitText(analysis.timeLimitDays) + " months, dual comp " +
           switchText(analysis.dualComp);
}

std::string followUpsText(const std::vector<int>& followUpMonths) {
    std::string text;
    for (std::size_t i = 0; i < followUpMonths.size(); ++i) {
        // The separator goes before an entry, so a single follow-up gets none. For 6, 12, 24 the
        // second entry adds ", " and the last " and ", which gives "6, 12 and 24 months".
        if (i > 0) text += i + 1 == followUpMonths.size() ? " and " : ", ";
        text += std::to_string(followUpMonths[i]);
    }
    // An empty list reads "none", without the unit.
    return text.empty() ? "none" : text + " months";
}

// The rule changes the text in two places that must agree: interpolation drops the words "never
// interpolated" and adds the sentence on the two neighbouring radiographs.
std::string definitionsText(double windowPercent, char decimalSeparator, FollowUpRule rule) {
    const std::string percent = singleText(static_cast<float>(windowPercent), decimalSeparator);
    const bool interpolated = rule == FollowUpRule::InterpolatedInWindow;
    return "Months count from the first radiograph of each hip: the data files hold no date of "
           "the operation. The baseline of each hip and series is its first radiograph with a "
           "comparable partner; every value is relative to it. A follow-up's value is that of "
           "the radiograph with a comparable partner nearest to the follow-up within ± " +
           percent + " % of its months (at least one month; of two equally near, the earlier), " +
           (interpolated ? "" : "never interpolated, ") +
           "and only where that radiograph is joined to the baseline by connected steps; "
           "otherwise the value is missing, counted by its reason. " +
           (interpolated ? "As chosen for this report, where radiographs with a comparable "
                           "partner lie in the window before and after the follow-up and the "
                           "nearest of each side are both joined to the baseline, the value is "
                           "instead interpolated linearly between those two. "
                         : "") +
           "The wear rate is the "
           "least-squares slope of the wear magnitude relative to the baseline over the "
           "radiographs joined to it, after the first three months. The changes of cup inclination "
           "and anteversion (degrees) are those of the angles' own series, with their own "
           "baselines and comparable partners, taken at the follow-ups in the same way. " +
           conventionsText();
}

// A total loses the sign: X = 3 and Y = 4 give 5, and so do X = -3 and Y = -4. That is why the
// text says it has no direction.
std::string conventionsText() {
    return "Signs as the data files define them, not mirrored for the side: head and cup X "
           "positive = lateral, Y positive = cranial (proximal); wear X positive = medial, Y "
           "positive = cranial. The totals (head total, cup total, wear magnitude) are in-plane "
           "2D magnitudes sqrt(X² + Y²) of the values relative to the baseline, in the plane of "
           "the radiograph: never negative, without a direction.";
}

std::string groupingText(GroupBy groupBy) {
    return groupBy == GroupBy::Directory ? "by the directory of each data file"
                                         : "none (all hips in one group)";
}

// The names come from flagName, so the thresholds read the same here as wherever else that
// function names a flag.
std::string thresholdsText(const SummaryThresholds& thresholds, char decimalSeparator) {
    std::string text;
    for (const ReportFlag flag : kReportFlags) {
        if (!text.empty()) text += "; ";
        text += flagName(flag, thresholds, decimalSeparator);
    }
    return text;
}

namespace {

// Which comparison of the groups over time the report holds: the mixed models', unless the run
// fitted none.
std::string primaryComparisonText(const StudyReport& report) {
    if (report.models.choice == ModelChoice::None)
        return "No mixed model was fitted for this report, so no comparison of the groups over "
               "time is made.";
    // The title is fetched from sectionTitle, so the reference follows when the section is
    // renamed.
    return "The primary comparison of the groups over time is that of the mixed models "
           "(section \"" +
           sectionTitle(ReportSection::MixedModels) + "\").";
}

}  // namespace

std::string comparisonText(const StudyReport& report) {
    // This return also guards groups.front() below, which needs at least one group.
    if (report.groups.size() < 2) return "One group: no groups compared.";
    std::string text = "Each later group is compared with " + isolated(report.groups.front().name) +
                       " by " + report.comparisonTest +
                       ": the difference of the means with its 95 % confidence interval and p; "
                       "the shares of hips flagged by " +
                       kShareComparisonTest + ". These tests at each follow-up are descriptive. " +
                       primaryComparisonText(report);
    return text;
}

// Counts the tests that gave a result; an empty optional is a test that could not be made and adds
// nothing. One later group with 8 tested follow-up cells and a tested wear rate gives 9. The
// flags' p-values are not in the count.
std::string multiplicityText(const StudyReport& report) {
    int pValues = 0;
    for (const GroupComparison& comparison : report.comparisons) {
        for (const auto& measure : comparison.followUps)
            for (const auto& test : measure) pValues += test ? 1 : 0;
        pValues += comparison.wearRate ? 1 : 0;
    }
    const std::string primary = primaryComparisonText(report);
    if (pValues == 0)
        return "No test could be made: each needs two values in both groups and some spread. " +
               primary;
    // The remark on chance findings appears only from two p-values on.
    return "These are separate tests at each follow-up (and of the wear rate), not corrected for "
           "multiple comparisons: the tables of this appendix hold " +
           (pValues == 1 ? std::string("1 p-value")
                         : std::to_string(pValues) +
                               " p-values, and some may fall below 0.05 by chance alone") +
           ". Read them as descriptive. " + primary;
}

}  // namespace oskaplot
