/*
 * Turns the analysed and refused input files into a StudyReport: hips, groups, statistics, models
 * and comparisons. Callers wrap each file as a ReportInput, and buildStudyReport sorts these into
 * a file list, a hip list and groups that refer to hips by index. Only when all hips are placed
 * are the groups described, the models fitted and the later groups tested against the first. The
 * arrays per measure and per flag are indexed by the enum value, and the vectors inside them by
 * the position in followUpMonths, so both orders must stay the same throughout.
 */
#include "core/report/study_report.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "core/data/print_form.h"
#include "core/data/text_encoding.h"
#include "core/statistics/fisher_exact.h"

namespace oskaplot {

namespace {

// A fraction from 0 to 1, so 3 of 12 gives 0.25. An empty total gives 0 instead of dividing by
// zero, and the cast keeps the division from being done in integers.
double shareOf(int count, int total) {
    return total == 0 ? 0.0 : static_cast<double>(count) / total;
}

// Missing values are left out, so the result can be shorter than group.hips and its positions do
// not correspond to hips.
std::vector<double> followUpValues(const StudyReport& report, const GroupReport& group,
                                   ReportMeasure measure, std::size_t followUp) {
    std::vector<double> values;
    for (const std::size_t h : group.hips)
        if (const auto v = report.hips[h].valueAt(measure, followUp)) values.push_back(*v);
    return values;
}

std::vector<double> wearRates(const StudyReport& report, const GroupReport& group) {
    std::vector<double> values;
    for (const std::size_t h : group.hips)
        if (const auto v = report.hips[h].summary.wearRate) values.push_back(*v);
    return values;
}

// Read from the hip's own 24-month value, so it does not depend on 24 being among the report's
// follow-ups.
std::vector<double> cupYAt24Months(const StudyReport& report, const GroupReport& group) {
    std::vector<double> values;
    for (const std::size_t h : group.hips)
        if (const auto v = report.hips[h].cupYAt24Months.value) values.push_back(*v);
    return values;
}

// Hips whose flag cannot be determined are left out.
std::optional<double> flagShareTest(const FlagCount& group, const FlagCount& first) {
    // Without a single determined hip on either side there is no share to compare, hence no
    // p-value.
    if (group.flagged + group.notFlagged == 0 || first.flagged + first.notFlagged == 0)
        return std::nullopt;
    const auto count = [](int n) { return static_cast<unsigned>(n); };
    // The later group's two counts come first, then the first group's: 3 of 10 flagged against 1
    // of 8 is passed as 3, 7, 1, 7.
    return fisherExactPValue({count(group.flagged), count(group.notFlagged), count(first.flagged),
                              count(first.notFlagged)});
}

// Appends to the follow-up vectors and adds to the flag counts, so it must run exactly once per
// group, after the group's hip list is complete.
void describeGroup(const StudyReport& report, GroupReport& group) {
    for (const ReportMeasure measure : kReportMeasures) {
        auto& statistics = group.followUps[static_cast<std::size_t>(measure)];
        // An entry is added even when no hip has a value, which keeps position f matched to
        // followUpMonths[f].
        for (std::size_t f = 0; f < report.followUpMonths.size(); ++f)
            statistics.push_back(describeSample(followUpValues(report, group, measure, f)));
    }
    group.wearRate = describeSample(wearRates(report, group));
    for (const ReportFlag flag : kReportFlags) {
        FlagCount& count = group.flags[static_cast<std::size_t>(flag)];
        for (const std::size_t h : group.hips) {
            const std::optional<bool> value = flagOf(report.hips[h].summary, flag);
            // The nested conditional selects the counter to increment. Each hip lands in exactly
            // one of the three, and the optional is tested before it is read.
            ++(!value ? count.undetermined : *value ? count.flagged : count.notFlagged);
        }
    }
    group.cupYAt24Months = describeSample(cupYAt24Months(report, group));
}

// The values of the first group that every other group is compared with, gathered once, so
// that many small groups beside a large first one cost in proportion to the hips.
struct ReferenceValues {
    // Indexed by measure, then by follow-up position, as in GroupReport.
    std::array<std::vector<std::vector<double>>, kReportMeasures.size()> followUps;
    std::vector<double> wearRates;
};

// Needs at least one group; buildStudyReport calls it only with two or more.
ReferenceValues referenceValues(const StudyReport& report) {
    ReferenceValues reference;
    const GroupReport& first = report.groups.front();
    for (const ReportMeasure measure : kReportMeasures)
        for (std::size_t f = 0; f < report.followUpMonths.size(); ++f)
            reference.followUps[static_cast<std::size_t>(measure)].push_back(
                followUpValues(report, first, measure, f));
    reference.wearRates = wearRates(report, first);
    return reference;
}

// The later group is always the first argument of a test and the reference the second, so that
// every comparison runs in the same direction.
GroupComparison compareWithFirst(const StudyReport& report, const ReferenceValues& first,
                                 std::size_t g) {
    const GroupReport& group = report.groups[g];
    GroupComparison comparison;
    comparison.group = g;
    for (const ReportMeasure measure : kReportMeasures) {
        const auto m = static_cast<std::size_t>(measure);
        for (std::size_t f = 0; f < report.followUpMonths.size(); ++f)
            comparison.followUps[m].push_back(
                welchTest(followUpValues(report, group, measure, f), first.followUps[m][f]));
    }
    comparison.wearRate = welchTest(wearRates(report, group), first.wearRates);
    // Works on the flag counts stored in the groups, so describeGroup must already have run for
    // both.
    for (const ReportFlag flag : kReportFlags)
        comparison.flagPValues[static_cast<std::size_t>(flag)] =
            flagShareTest(group.flag(flag), report.groups.front().flag(flag));
    return comparison;
}

}  // namespace

// The switch has no default, so a compiler can warn when a new flag is not handled; the empty
// string after it is for values outside the enum.
std::string flagName(ReportFlag flag, const SummaryThresholds& t, char separator) {
    const auto number = [separator](float v) { return singleText(v, separator); };
    switch (flag) {
        case ReportFlag::CupTranslation24Months:
            return "cup total 24 months >= " + number(t.cupTranslation24Months) + " mm";
        case ReportFlag::WearRate:
            return "wear rate >= " + number(t.wearRate) + " mm/year";
        case ReportFlag::Inclination:
            return "inclination outside " + number(t.inclinationMin) + "-" +
                   number(t.inclinationMax) + " deg";
        case ReportFlag::Anteversion:
            return "anteversion outside " + number(t.anteversionMin) + "-" +
                   number(t.anteversionMax) + " deg";
    }
    return {};
}

// An empty result means that the flag cannot be determined, which describeGroup counts apart from
// "not flagged".
std::optional<bool> flagOf(const HipSummary& hip, ReportFlag flag) {
    switch (flag) {
        case ReportFlag::CupTranslation24Months:
            return hip.cupTranslationFlag;
        case ReportFlag::WearRate:
            return hip.wearRateFlag;
        case ReportFlag::Inclination:
            return hip.inclinationFlag;
        case ReportFlag::Anteversion:
            return hip.anteversionFlag;
    }
    return std::nullopt;
}

double FlagCount::flaggedShare() const {
    return shareOf(flagged, hips());
}
double FlagCount::notFlaggedShare() const {
    return shareOf(notFlagged, hips());
}
double FlagCount::undeterminedShare() const {
    return shareOf(undetermined, hips());
}

// followUp is a position, not a number of months: with follow-ups 6, 12, 24 and 60, the one at 24
// months is 2. A position past the end throws std::out_of_range.
const SampleStatistics& GroupReport::at(ReportMeasure measure, std::size_t followUp) const {
    return followUps[static_cast<std::size_t>(measure)].at(followUp);
}

const FlagCount& GroupReport::flag(ReportFlag which) const {
    return flags[static_cast<std::size_t>(which)];
}

// An empty optional means that no test could be made for this cell.
const std::optional<WelchComparison>& GroupComparison::at(ReportMeasure measure,
                                                          std::size_t followUp) const {
    return followUps[static_cast<std::size_t>(measure)].at(followUp);
}

// The name and group are copied before the hip is moved from; the move has to stay last.
ReportInput analysedReportInput(ReportHip hip) {
    ReportInput input;
    input.fileName = hip.summary.fileName;
    input.group = hip.group;
    input.hip = std::move(hip);
    return input;
}

// The hip stays empty, and that is what makes buildStudyReport treat the file as refused.
ReportInput refusedReportInput(const std::string& fileName, const std::string& group,
                               const std::string& message) {
    ReportInput input;
    input.fileName = fileName;
    input.group = group;
    input.refusal = message;
    return input;
}

// A duplicate is a refusal with an extra mark, so it is listed among the files but enters no group
// or statistic.
ReportInput duplicateReportInput(const std::string& fileName, const std::string& group,
                                 const std::string& message) {
    ReportInput input = refusedReportInput(fileName, group, message);
    input.duplicate = true;
    return input;
}

std::string groupNameOf(const std::string& dataFile, const std::string& currentDirectory,
                        GroupBy groupBy) {
    if (groupBy == GroupBy::None) return kAllHipsGroup;
    namespace fs = std::filesystem;
    // Made absolute first, so that "P1.dat" and "../study/P1.dat" name their directory too.
    const fs::path directory =
        (fs::path(currentDirectory) / fs::path(dataFile)).lexically_normal().parent_path();
    // With "/data/work" as current directory, "../study/P1.dat" becomes "/data/study/P1.dat" and
    // the name is "study". A file directly in the root has a directory without a last component,
    // so the whole directory path is used instead.
    const fs::path name = directory.filename();
    return displayPath(name.empty() ? directory.string() : name.string());
}

StudyReport buildStudyReport(std::vector<ReportInput> inputs, const ReportOptions& options) {
    StudyReport report;
    report.followUpMonths = options.followUpMonths;
    report.windowPercent = options.windowPercent;
    report.followUpRule = options.followUpRule;
    report.thresholds = options.thresholds;
    report.groupBy = options.groupBy;
    report.runDate = options.runDate;
    // Holds indices because report.groups can reallocate as it grows, which would invalidate
    // pointers to its elements.
    std::unordered_map<std::string, std::size_t> groupIndex;  // name -> index in report.groups
    for (ReportInput& input : inputs) {
        ReportFile file;
        file.fileName = input.fileName;
        file.group = input.group;
        // A number beyond the range would spoil every statistic and drawing of its group.
        if (input.hip) {
            // A hip with such a value is turned into a refusal here, so the branch below lists it
            // with the reason and it never reaches a group.
            if (auto reason = nonFiniteValueOf(*input.hip, options.followUpMonths)) {
                input.hip.reset();
                input.refusal = std::move(*reason);
            }
        }
        // A refused file gets its row in the file list but creates no group, even if it is the
        // only file of its directory.
        if (!input.hip) {
            file.refused = true;
            file.duplicate = input.duplicate;
            file.message = input.refusal;
            report.files.push_back(std::move(file));
            continue;
        }
        // Taken before the hip is appended, so it is the index the hip is about to get.
        const std::size_t h = report.hips.size();
        file.hip = h;
        report.files.push_back(std::move(file));
        report.hips.push_back(std::move(*input.hip));
        const std::string& name = report.hips.back().group;
        // A new name gets the index of the group appended just below; a known name keeps its own.
        // Hips of groups A, B, A give A the hips 0 and 2 and B the hip 1. Groups thus stand in the
        // order of their first accepted hip, and the first one becomes the reference of all
        // comparisons.
        const auto [place, added] = groupIndex.try_emplace(name, report.groups.size());
        if (added) {
            report.groups.emplace_back();
            report.groups.back().name = name;
        }
        report.groups[place->second].hips.push_back(h);
    }
    for (GroupReport& group : report.groups) describeGroup(report, group);
    // Fitted before the check on the number of groups, so a report with one group goes through
    // this step too. The curves are derived from the fitted models and must follow them.
    report.models = fitStudyModels(report, options.models, options.stopped);
    report.modelCurves = modelCurvesOf(report.models);
    if (report.groups.size() < 2) return report;
    const ReferenceValues first = referenceValues(report);
    // Starts after the reference group, so comparisons[0] belongs to groups[1]; each entry also
    // stores its group index.
    for (std::size_t g = 1; g < report.groups.size(); ++g)
        report.comparisons.push_back(compareWithFirst(report, first, g));
    return report;
}

}  // namespace oskaplot
