/*
 * Builds whole study reports from a small made-up cohort and checks their files, groups,
 * statistics, flag counts and comparisons against figures worked out by hand. The cohort holds
 * seven files, of which five become hips: three in group A and two in B. Inputs pass through
 * `buildStudyReport`, which lists each file in its place and numbers only the analysed hips. The
 * fixture tests share one report with default options, while the free tests change the options or
 * add an input that has to be refused. Because options also shape the inputs, a test that changes
 * them makes its cohort again.
 */
#include "core/report/study_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/core/report/small_cohort.h"

namespace oskaplot {
namespace {

// Positions in `followUpMonths`, not months. They hold only for the default list: with {3, 12},
// position 0 means 3 months.
constexpr std::size_t k6 = 0, k12 = 1, k24 = 2, k60 = 3;  // the default follow-ups

class SmallCohortReport : public testing::Test {
protected:
    // Has to stay above `report`: members are initialised in the order of their declaration, and
    // the report's initialiser reads the options.
    ReportOptions options;
    StudyReport report = buildStudyReport(test::smallCohort(options), options);
    const GroupReport& a() const { return report.groups.at(0); }
    const GroupReport& b() const { return report.groups.at(1); }
};

TEST_F(SmallCohortReport, GroupsFollowTheirFirstAnalysedFileAndRefusedFilesKeepTheirPlace) {
    ASSERT_EQ(report.groups.size(), 2u);  // C holds only a refused file: no group
    EXPECT_EQ(a().name, "A");
    EXPECT_EQ(b().name, "B");
    // Hips are numbered over the analysed files alone: A/1 is 0, B/1 is 1, A/2 is 2, B/2 is 3 and
    // A/3 is 4. The two refused files take no number.
    EXPECT_EQ(a().hips, (std::vector<std::size_t>{0, 2, 4}));
    EXPECT_EQ(b().hips, (std::vector<std::size_t>{1, 3}));
    ASSERT_EQ(report.files.size(), 7u);
    const std::vector<std::string> order = {"C/lost.dat",   "A/1.dat", "B/1.dat", "A/2.dat",
                                            "B/broken.dat", "B/2.dat", "A/3.dat"};
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(report.files[i].fileName, order[i]);
    EXPECT_TRUE(report.files[0].refused);
    EXPECT_EQ(report.files[4].message, "record 2 ends before its wear row.");
    EXPECT_EQ(report.files[4].group, "B");
    EXPECT_FALSE(report.files[4].hip.has_value());
    // Two refused files, at places 0 and 4, come before this one, so file 5 is hip 5 - 2 = 3. The
    // next check goes back from the hip to its file name.
    EXPECT_EQ(report.files[5].hip, 3u);
    EXPECT_EQ(report.hips[3].summary.fileName, "B/2.dat");
}

// Cup X at 12 months in A: 0.2, 0.4, 0.6: mean 0.4, SD 0.2, interval 0.4 -+ 4.302653 * 0.2 /
// sqrt(3) = 0.4 -+ 0.496828. Head X is twice that, head Y the negative, head total sqrt(5)
// times.
TEST_F(SmallCohortReport, StatisticsPerGroupAndFollowUp) {
    const SampleStatistics& cupX = a().at(ReportMeasure::CupX, k12);
    EXPECT_EQ(cupX.n, 3);
    EXPECT_NEAR(*cupX.mean, 0.4, 1e-6);
    EXPECT_NEAR(*cupX.standardDeviation, 0.2, 1e-6);
    EXPECT_NEAR(cupX.meanInterval95->lower, 0.4 - 0.496828, 1e-6);
    EXPECT_NEAR(*cupX.median, 0.4, 1e-6);
    EXPECT_NEAR(*cupX.minimum, 0.2, 1e-6);
    EXPECT_NEAR(*cupX.maximum, 0.6, 1e-6);
    EXPECT_NEAR(*a().at(ReportMeasure::HeadX, k12).mean, 0.8, 1e-6);
    EXPECT_NEAR(*a().at(ReportMeasure::HeadY, k12).mean, -0.4, 1e-6);
    EXPECT_NEAR(*a().at(ReportMeasure::HeadTotal, k12).mean, 0.4 * std::sqrt(5.0), 1e-6);
    EXPECT_NEAR(*a().at(ReportMeasure::CupTotal, k24).mean, 0.6, 1e-6);
    EXPECT_NEAR(*a().at(ReportMeasure::CupY, k6).mean, 0, 1e-6);
    // Wear 0.1, 0.15, 0.3 mm/year grows to as many mm at 12 months.
    EXPECT_NEAR(*a().at(ReportMeasure::WearMagnitude, k12).mean, 0.55 / 3, 1e-6);
    // The largest rate, 0.3 mm/year, over two years.
    EXPECT_NEAR(*a().at(ReportMeasure::WearMagnitude, k24).maximum, 0.6, 1e-6);
    // A follow-up that no hip reached keeps its cell, with n = 0 and an empty mean. A mean of 0
    // would read as "no migration".
    for (const ReportMeasure measure : kReportMeasures) {
        EXPECT_EQ(a().at(measure, k60).n, 0);  // nobody followed so long
        EXPECT_FALSE(a().at(measure, k60).mean.has_value());
    }
}

TEST_F(SmallCohortReport, GroupWithOneHipAtAFollowUpHasNAndMeanButNoInterval) {
    const SampleStatistics& at24 = b().at(ReportMeasure::CupX, k24);
    EXPECT_EQ(at24.n, 1);
    EXPECT_NEAR(*at24.mean, 1.2, 1e-6);
    // The standard deviation divides by n - 1, which is 0 for one hip, so it and the interval stay
    // empty instead of turning into 0 or NaN.
    EXPECT_FALSE(at24.standardDeviation.has_value());
    EXPECT_FALSE(at24.meanInterval95.has_value());
    EXPECT_EQ(b().at(ReportMeasure::CupX, k12).n, 2);
    EXPECT_EQ(b().wearRate.n, 1);  // three radiographs give no wear rate
    EXPECT_FALSE(b().wearRate.meanInterval95.has_value());
}

TEST_F(SmallCohortReport, WearRateAndFlagCountsPerGroup) {
    EXPECT_EQ(a().wearRate.n, 3);
    EXPECT_NEAR(*a().wearRate.mean, 0.55 / 3, 1e-6);
    EXPECT_NEAR(*a().wearRate.median, 0.15, 1e-6);
    // The three counts of a row add up to the hips of the group: 3 in each row of A, 2 in each row
    // of B.
    struct Expected {
        ReportFlag flag;
        int flagged, notFlagged, undetermined;
    };
    const Expected inA[] = {{ReportFlag::CupTranslation24Months, 0, 3, 0},
                            {ReportFlag::WearRate, 1, 2, 0},                // 0.3
                            {ReportFlag::Inclination, 1, 2, 0},             // 55 degrees
                            {ReportFlag::Anteversion, 0, 2, 1}};            // not measured
    const Expected inB[] = {{ReportFlag::CupTranslation24Months, 1, 0, 1},  // 1.2; none
                            {ReportFlag::WearRate, 1, 0, 1},
                            {ReportFlag::Inclination, 0, 2, 0},
                            {ReportFlag::Anteversion, 0, 2, 0}};
    // Both arrays decay to `const Expected*` in the pairs, which gives the two pairs one type for
    // the list. Their length is lost, so the inner loop runs over `kReportFlags`, and each array
    // needs a row for every flag there.
    for (const auto& [group, expected] : {std::pair{&a(), inA}, std::pair{&b(), inB}}) {
        for (std::size_t i = 0; i < kReportFlags.size(); ++i) {
            // Looked up by the row's own flag, so the rows need not follow the order of
            // `kReportFlags`.
            const FlagCount& count = group->flag(expected[i].flag);
            EXPECT_EQ(count.flagged, expected[i].flagged) << group->name << i;
            EXPECT_EQ(count.notFlagged, expected[i].notFlagged) << group->name << i;
            EXPECT_EQ(count.undetermined, expected[i].undetermined) << group->name << i;
        }
    }
    EXPECT_DOUBLE_EQ(b().flag(ReportFlag::WearRate).undeterminedShare(), 0.5);
    // The share is taken of all three hips, the undetermined one included: 2 of 3, not 2 of 2.
    EXPECT_DOUBLE_EQ(a().flag(ReportFlag::Anteversion).notFlaggedShare(), 2.0 / 3);
}

// B minus A at 12 months: 1.0 - 0.4 = 0.6 with squared standard errors 0.08 / 2 = 0.04 and
// 0.04 / 3, df = 0.053333^2 / (0.04^2 / 1 + 0.013333^2 / 2) = 1.684211.
TEST_F(SmallCohortReport, LaterGroupsAreComparedWithTheFirst) {
    // Two groups give one comparison, since the first group is the reference and has none of its
    // own.
    ASSERT_EQ(report.comparisons.size(), 1u);
    const GroupComparison& bVsA = report.comparisons.front();
    EXPECT_EQ(bVsA.group, 1u);
    const auto& at12 = bVsA.at(ReportMeasure::CupX, k12);
    ASSERT_TRUE(at12.has_value());
    EXPECT_NEAR(at12->difference, 0.6, 1e-6);
    EXPECT_NEAR(at12->degreesOfFreedom, 1.684211, 1e-5);
    // The later group comes first and the reference second, the order that gives B minus A.
    const auto byHand = welchTest({0.8, 1.2}, {0.2, 0.4, 0.6});
    EXPECT_NEAR(at12->pValue, byHand->pValue, 1e-6);
    EXPECT_FALSE(bVsA.at(ReportMeasure::CupX, k24).has_value());  // one hip in B
    EXPECT_FALSE(bVsA.wearRate.has_value());
    EXPECT_STREQ(report.comparisonTest, "Welch's t-test (two-sided, unequal variances)");
}

TEST(StudyReport, OneGroupHasNoComparisonsAndOtherFollowUpsAreHonoured) {
    ReportOptions options;
    options.groupBy = GroupBy::None;
    options.followUpMonths = {3, 12};
    // The options go in twice: the values at the follow-ups are taken when a hip is made, the
    // groups are formed when the report is built. Both calls need the same options.
    const StudyReport report = buildStudyReport(test::smallCohort(options), options);
    ASSERT_EQ(report.groups.size(), 1u);
    EXPECT_EQ(report.groups[0].name, "all hips");
    EXPECT_EQ(report.groups[0].hips.size(), 5u);
    EXPECT_TRUE(report.comparisons.empty());
    EXPECT_EQ(report.followUpMonths, (std::vector<int>{3, 12}));
    // No radiograph within 3 +- 1 months (a quarter of 3 months is less than the least window).
    EXPECT_EQ(report.groups[0].at(ReportMeasure::CupX, 0).n, 0);
    EXPECT_EQ(report.groups[0].at(ReportMeasure::CupX, 1).n, 5);
    // Within 3 +- 3 months, 0 and 6 months are equally near: the earlier, the baseline, gives 0.
    options.windowPercent = 100;
    // The cohort is made anew after each change of the window or rule, because hips made earlier
    // keep the values taken under the old options.
    const StudyReport wide = buildStudyReport(test::smallCohort(options), options);
    EXPECT_EQ(wide.groups[0].at(ReportMeasure::CupX, 0).n, 5);
    EXPECT_NEAR(*wide.groups[0].at(ReportMeasure::CupX, 0).mean, 0, 1e-6);
    // Interpolated, 3 months lies halfway to the 6 months' cup X: 0.1 times the scales 1, 4, 2,
    // 6 and 3, halved.
    options.followUpRule = FollowUpRule::InterpolatedInWindow;
    const StudyReport interpolated = buildStudyReport(test::smallCohort(options), options);
    EXPECT_EQ(interpolated.followUpRule, FollowUpRule::InterpolatedInWindow);
    // The scales add up to 16: 0.1 * 16 / 5 = 0.32 at 6 months, and half of it at 3 months.
    EXPECT_NEAR(*interpolated.groups[0].at(ReportMeasure::CupX, 0).mean, 0.16, 1e-6);
}

struct GroupNameCase {
    const char* name;
    const char* dataFile;
    const char* currentDirectory;
    const char* group;
};

class GroupName : public testing::TestWithParam<GroupNameCase> {};

// The name is that of the last directory once the path is resolved against the current one:
// "../C/P1.dat" seen from /study/B lies in /study/C, hence "C". A bare name takes the current
// directory's name, and a file in the root gives "/". Without grouping, the path plays no part.
TEST_P(GroupName, IsTheDirectoryThatHoldsTheFile) {
    const GroupNameCase& c = GetParam();
    EXPECT_EQ(groupNameOf(c.dataFile, c.currentDirectory, GroupBy::Directory), c.group);
    EXPECT_EQ(groupNameOf(c.dataFile, c.currentDirectory, GroupBy::None), "all hips");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupName,
    testing::Values(GroupNameCase{"Relative", "cups/A/P1.dat", "/work", "A"},
                    GroupNameCase{"BareName", "P1.dat", "/study/B", "B"},
                    GroupNameCase{"Parent", "../C/P1.dat", "/study/B", "C"},
                    GroupNameCase{"DotAndDoubleSlash", "./E//P1.dat", "/s", "E"},
                    GroupNameCase{"Absolute", "/x/D/P1.dat", "/work", "D"},
                    GroupNameCase{"Root", "/P1.dat", "/work", "/"}),
    [](const testing::TestParamInfo<GroupNameCase>& info) { return info.param.name; });

// A hip whose analysis gave a number beyond the range (however it came about) is refused with
// the reason, so that its group's n, mean, SD, interval and range are those of the others.
struct NonFiniteCase {
    const char* name;
    // May be null, where the evaluation stays as it is.
    void (*spoil)(Evaluation& data);  // before the hip is taken from the evaluation
    const char* reason;               // the part of the message that names the value
    // Changes the finished hip, so that a single copy of a number can be spoilt while the values
    // taken from the evaluation stay finite.
    void (*spoilHip)(ReportHip& hip) = nullptr;
};

class NonFiniteHip : public testing::TestWithParam<NonFiniteCase> {};

TEST_P(NonFiniteHip, IsRefusedAndCountsInNoStatistic) {
    ReportOptions options;
    std::vector<ReportInput> inputs = test::smallCohort(options);
    Evaluation spoilt = test::evaluatedHip({"A/4.dat", 1, 0.1, 4, 40, true});
    if (GetParam().spoil) GetParam().spoil(spoilt);
    ReportHip hip = reportHip(spoilt, "A/4.dat", "A", options.thresholds, options.followUpMonths);
    if (GetParam().spoilHip) GetParam().spoilHip(hip);
    inputs.push_back(analysedReportInput(std::move(hip)));
    const StudyReport report = buildStudyReport(std::move(inputs), options);
    // The seven files of the cohort and the spoilt one, which stays listed at the end.
    ASSERT_EQ(report.files.size(), 8u);
    const ReportFile& file = report.files.back();
    EXPECT_TRUE(file.refused);
    EXPECT_FALSE(file.hip.has_value());
    EXPECT_NE(file.message.find("not a finite number"), std::string::npos) << file.message;
    EXPECT_NE(file.message.find(GetParam().reason), std::string::npos) << file.message;
    const GroupReport& a = report.groups.at(0);
    EXPECT_EQ(a.hips.size(), 3u);
    // An empty value passes: follow-ups without hips, such as 60 months, have no mean.
    const auto finite = [](std::optional<double> v) { return !v || std::isfinite(*v); };
    for (const GroupReport& group : report.groups) {
        for (const ReportMeasure measure : kReportMeasures)
            for (std::size_t f = 0; f < options.followUpMonths.size(); ++f) {
                const SampleStatistics& s = group.at(measure, f);
                EXPECT_TRUE(finite(s.mean) && finite(s.standardDeviation) && finite(s.median) &&
                            finite(s.minimum) && finite(s.maximum));
            }
        EXPECT_TRUE(finite(group.wearRate.mean));
    }
    // The spoilt hip belongs to A too, so n would be 4 had it been counted.
    EXPECT_EQ(a.at(ReportMeasure::CupX, k12).n, 3);
    EXPECT_NEAR(*a.at(ReportMeasure::CupX, k12).mean, 0.4, 1e-6);
    EXPECT_NEAR(*a.at(ReportMeasure::CupX, k12).maximum, 0.6, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NonFiniteHip,
    testing::Values(
        NonFiniteCase{"InfiniteCupX",
                      [](Evaluation& data) {
                          // As the expected reasons show, index 3 of the series is the examination
                          // at 12 months and index 2 the one at 6 months.
                          data.analysis.cupX.value[3] = std::numeric_limits<float>::infinity();
                      },
                      "cup X at 12 months"},
        NonFiniteCase{"NaNHeadY",
                      [](Evaluation& data) {
                          data.analysis.headY.value[2] = std::numeric_limits<float>::quiet_NaN();
                      },
                      "head Y at 6 months"},
        // Only the curve holds it.
        NonFiniteCase{
            "NaNInTheCurveOnly", nullptr, "the curve of head X",
            [](ReportHip& hip) {
                // The point is appended to the first piece of the curve after the follow-up values
                // were taken, so a check of those values alone would let the hip through.
                hip.curves[0].front().push_back({30, std::numeric_limits<double>::quiet_NaN()});
            }},
        // Only the value the thresholds judge holds it.
        NonFiniteCase{"NaNInTheProximalMigrationOnly", nullptr, "cup Y at 24 months",
                      [](ReportHip& hip) {
                          // This value is kept apart from the cup Y of the follow-ups, so it needs
                          // a check of its own.
                          hip.cupYAt24Months.value = std::numeric_limits<float>::quiet_NaN();
                      }}),
    [](const testing::TestParamInfo<NonFiniteCase>& info) { return info.param.name; });

// One file named twice is one hip: the second naming is listed, apart from the refused files,
// and counts in no group.
TEST(StudyReportDuplicates, ASecondNamingOfAFileIsNoHip) {
    ReportOptions options;
    std::vector<ReportInput> inputs = test::smallCohort(options);
    // The input comes already marked as a duplicate, with its message. What is tested is how the
    // report treats it, not how two spellings of a path are found to be one file.
    inputs.push_back(duplicateReportInput("A/./1.dat", "A", "the same file as A/1.dat"));
    const StudyReport report = buildStudyReport(std::move(inputs), options);
    const ReportFile& file = report.files.back();
    // A duplicate is marked as refused as well, so only `duplicate` tells it from a file that
    // could not be analysed.
    EXPECT_TRUE(file.refused);
    EXPECT_TRUE(file.duplicate);
    EXPECT_FALSE(file.hip.has_value());
    EXPECT_EQ(file.message, "the same file as A/1.dat");
    EXPECT_EQ(report.hips.size(), 5u);
    EXPECT_EQ(report.groups.at(0).at(ReportMeasure::CupX, k12).n, 3);
    EXPECT_FALSE(report.files.front().duplicate);  // an ordinary refusal stays one
}

}  // namespace
}  // namespace oskaplot
