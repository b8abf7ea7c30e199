// A study report as values: what happened to a cohort, per group of hips and follow-up, with
// each group compared with the first. The renderer only lays these out.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/report/mixed_model_report.h"
#include "core/report/model_curve.h"
#include "core/report/report_hip.h"
#include "core/statistics/sample_statistics.h"
#include "core/statistics/welch_test.h"
#include "core/summary/cohort_summary.h"

namespace oskaplot {

inline constexpr const char* kAllHipsGroup = "all hips";

enum class GroupBy {
    Directory,  // by the name of the directory that holds the data file
    None        // one group of all hips
};

struct ReportOptions {
    GroupBy groupBy = GroupBy::Directory;
    std::vector<int> followUpMonths = defaultFollowUpMonths();
    double windowPercent = kDefaultWindowPercent;  // the follow-ups' window, see followUpValue
    FollowUpRule followUpRule = FollowUpRule::NearestExamination;
    SummaryThresholds thresholds;
    DateNumber runDate = 0;  // the day of the run, dates after it are implausible; 0: unknown
    ModelChoice models = ModelChoice::All;  // the mixed models of the follow-up series
    StopCheck stopped;  // asked within the models' fits: a stopped report is not for writing
};

// The four threshold flags of the summary, in its column order.
enum class ReportFlag { CupTranslation24Months, WearRate, Inclination, Anteversion };
inline constexpr std::array<ReportFlag, 4> kReportFlags = {
    ReportFlag::CupTranslation24Months, ReportFlag::WearRate, ReportFlag::Inclination,
    ReportFlag::Anteversion};

// The flag's caption with its threshold, as the summary's column title says it.
std::string flagName(ReportFlag flag, const SummaryThresholds& thresholds, char decimalSeparator);
std::optional<bool> flagOf(const HipSummary& hip, ReportFlag flag);

struct FlagCount {
    int flagged = 0, notFlagged = 0, undetermined = 0;
    int hips() const { return flagged + notFlagged + undetermined; }
    // Shares of all hips of the group, 0..1; 0 for a group without hips.
    double flaggedShare() const;
    double notFlaggedShare() const;
    double undeterminedShare() const;
};

// Every data file of the run in input order, refused ones with their reason.
struct ReportFile {
    std::string fileName;  // as shown (UTF-8)
    std::string group;     // the group it belongs to, or would belong to when refused
    bool refused = false;
    bool duplicate = false;          // refused as a second naming of an earlier file of the run
    std::string message;             // why it was refused
    std::optional<std::size_t> hip;  // its index in StudyReport::hips when analysed
};

struct GroupReport {
    std::string name;
    std::vector<std::size_t> hips;  // indices into StudyReport::hips, in input order
    // [measure][follow-up]: the statistics of the hips' follow-up values that exist.
    std::array<std::vector<SampleStatistics>, kReportMeasures.size()> followUps;
    SampleStatistics wearRate;
    std::array<FlagCount, kReportFlags.size()> flags;  // indexed by ReportFlag
    SampleStatistics cupYAt24Months;                   // of the hips' ReportHip::cupYAt24Months

    const SampleStatistics& at(ReportMeasure measure, std::size_t followUp) const;
    const FlagCount& flag(ReportFlag which) const;
};

// A group compared with the first group: its mean minus the first group's.
struct GroupComparison {
    std::size_t group = 0;  // index into StudyReport::groups, 1 or more
    std::array<std::vector<std::optional<WelchComparison>>, kReportMeasures.size()> followUps;
    std::optional<WelchComparison> wearRate;
    // Per flag: Fisher's exact p of the share flagged among the hips whose flag is determined;
    // empty where either group has no such hip.
    std::array<std::optional<double>, kReportFlags.size()> flagPValues;  // indexed by ReportFlag

    const std::optional<WelchComparison>& at(ReportMeasure measure, std::size_t followUp) const;
};

struct StudyReport {
    std::vector<int> followUpMonths;
    double windowPercent = kDefaultWindowPercent;
    FollowUpRule followUpRule = FollowUpRule::NearestExamination;
    SummaryThresholds thresholds;
    GroupBy groupBy = GroupBy::Directory;
    DateNumber runDate = 0;                    // as ReportOptions::runDate
    std::vector<ReportFile> files;             // every input file, in input order
    std::vector<ReportHip> hips;               // the analysed ones, in input order
    std::vector<GroupReport> groups;           // in the order of their first analysed file
    std::vector<GroupComparison> comparisons;  // one per group after the first
    const char* comparisonTest = kMeanComparisonTest;
    // Per measure: the mean curves of the groups by the model over continuous time, drawn in
    // the measure's figure; empty where no model was fitted.
    std::array<std::vector<GroupModelCurve>, kReportMeasures.size()> modelCurves;
    StudyModels models;  // the mixed models fitted to each follow-up series
};

// One input of the report: an analysed hip, or a refused file.
struct ReportInput {
    std::optional<ReportHip> hip;
    std::string fileName;  // as shown
    std::string group;
    std::string refusal;  // when there is no hip
    bool duplicate = false;
};

ReportInput analysedReportInput(ReportHip hip);
ReportInput refusedReportInput(const std::string& fileName, const std::string& group,
                               const std::string& message);
// A file named again (the same device and inode as an earlier input): refused, told apart.
ReportInput duplicateReportInput(const std::string& fileName, const std::string& group,
                                 const std::string& message);

// The name of the group of `dataFile` (a path as given, relative to `currentDirectory`): the
// name of the directory that holds it, as shown; kAllHipsGroup for GroupBy::None.
std::string groupNameOf(const std::string& dataFile, const std::string& currentDirectory,
                        GroupBy groupBy);

// The report of the inputs in their order. Refused files count in no statistic; groups are
// formed from the analysed hips.
StudyReport buildStudyReport(std::vector<ReportInput> inputs, const ReportOptions& options);

}  // namespace oskaplot
