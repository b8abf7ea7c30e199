#include "core/report/threshold_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/core/report/small_cohort.h"

namespace oskaplot {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// A hip of the small cohort's kind whose cup Y is 0 up to 12 months and `cupY` mm at 24; without
// `cupY`, the hip ends at 12 months. `spoil` changes the evaluated data before it is reported.
ReportInput cupYHip(
    const std::string& file, std::optional<float> cupY, const ReportOptions& options,
    const std::function<void(Evaluation&)>& spoil = [](Evaluation&) {}) {
    Evaluation data = test::evaluatedHip({file, 1, 0.1, cupY ? 4 : 3, 40, true});
    for (int k = 1; k <= 4; ++k) data.analysis.cupY.value[k] = 0;
    if (cupY) data.analysis.cupY.value[4] = *cupY;
    spoil(data);
    return analysedReportInput(reportHip(data, file, groupNameOf(file, "/study", options.groupBy),
                                         options.thresholds, options.followUpMonths,
                                         options.windowPercent));
}

// Cup Y at 24 months: A 0.1, 0.2, 0.3 (mean 0.2, SD 0.1, interval 0.2 -+ 4.302653 * 0.1 /
// sqrt(3) = -0.048 .. 0.448); B one hip, 1.5; C two hips ending at 12 months; D 0.4, 0.6 (0.5 -+
// 12.706205 * 0.141421 / sqrt(2) = -0.771 .. 1.771); E 1.2, 1.21, 1.22 (1.21 -+ 0.0248).
TEST(ProximalMigrationTable, MeanZoneAndWhereTheIntervalReaches) {
    ReportOptions options;
    std::vector<ReportInput> inputs;
    const std::vector<std::pair<std::string, std::optional<float>>> hips = {
        {"A/1", 0.1f}, {"A/2", 0.2f}, {"A/3", 0.3f}, {"B/1", 1.5f},  {"C/1", {}},   {"C/2", {}},
        {"D/1", 0.4f}, {"D/2", 0.6f}, {"E/1", 1.2f}, {"E/2", 1.21f}, {"E/3", 1.22f}};
    for (const auto& [file, cupY] : hips) inputs.push_back(cupYHip(file, cupY, options));
    const ReportTable table =
        proximalMigrationTable(buildStudyReport(std::move(inputs), options), '.');
    EXPECT_EQ(table.section, ReportSection::Thresholds);
    EXPECT_EQ(table.columnHeaders,
              (std::vector<std::string>{"group", "hips", "n", "mean", "95 % CI lower",
                                        "95 % CI upper", "zone of the mean", "interval"}));
    // A's mean of singles lies at the first limit, not above it; B's one hip is not judged.
    EXPECT_EQ(
        table.rows,
        (Rows{{"A", "3", "3", "0.20", "-0.05", "0.45", "acceptable", "reaches into at risk"},
              {"B", "1", "1", "1.50", "", "", "", "needs two hips"},
              {"C", "2", "0", "", "", "", "", "needs two hips"},
              {"D", "2", "2", "0.50", "-0.77", "1.77", "at risk",
               "reaches into acceptable and unacceptable"},
              {"E", "3", "3", "1.21", "1.19", "1.23", "unacceptable", "entirely unacceptable"}}));
    EXPECT_NE(table.note.find("Acta Orthop. 2012;83(6):583–591"), std::string::npos);
}

// The value at 24 months is taken whatever the follow-ups, by the report's window: a hip
// examined last at 20 months has one within +- 25 % (18 to 30 months), none within +- 10 %.
TEST(ProximalMigrationTable, TwentyFourMonthsByTheWindowWhateverTheFollowUps) {
    for (const auto& [window, n] : {std::pair{25.0, "1"}, std::pair{10.0, "0"}}) {
        ReportOptions options;
        options.followUpMonths = {6, 12};
        options.windowPercent = window;
        std::vector<ReportInput> inputs;
        inputs.push_back(
            cupYHip("A/1", 0.5f, options, [](Evaluation& d) { d.file.timeDays[4] = 608; }));
        const ReportTable table =
            proximalMigrationTable(buildStudyReport(std::move(inputs), options), '.');
        ASSERT_EQ(table.rows.size(), 1u);
        EXPECT_EQ(table.rows[0][2], n) << window;
    }
}

// Where 24 months is a follow-up, the thresholds take the same value as the cup Y column: here
// at 26 months, the nearest radiograph within the window.
TEST(ProximalMigrationTable, SameValueAsTheFollowUpOfTwentyFourMonths) {
    ReportOptions options;
    const ReportInput input =
        cupYHip("A/1", 0.37f, options, [](Evaluation& d) { d.file.timeDays[4] = 791; });
    ASSERT_TRUE(input.hip.has_value());
    ASSERT_TRUE(input.hip->cupYAt24Months.value.has_value());
    EXPECT_EQ(input.hip->cupYAt24Months.value, input.hip->valueAt(ReportMeasure::CupY, 2));
    EXPECT_FLOAT_EQ(*input.hip->cupYAt24Months.value, 0.37f);
}

// Inclination flagged in A for 2 of 3 hips (55 and 60 degrees), in B and C for none; C's
// anteversion is not measured. B against A: hypergeometric probabilities 0.3, 0.6, 0.1 of 0, 1
// and 2 flagged in B, observed 0: p = 0.3 + 0.1.
TEST(FlagsTable, FisherPOfEachLaterGroupAgainstTheFirst) {
    ReportOptions options;
    std::vector<ReportInput> inputs;
    const auto hip = [&](const std::string& file, float inclination, bool anteversion) {
        inputs.push_back(test::cohortInput({file, 1, 0.1, 4, inclination, anteversion}, options));
    };
    hip("A/1", 40, true);
    hip("A/2", 55, true);
    hip("A/3", 60, true);
    hip("B/1", 40, true);
    hip("B/2", 40, true);
    hip("C/1", 40, false);
    hip("C/2", 40, false);
    const ReportTable table = flagsTable(buildStudyReport(std::move(inputs), options), '.');
    EXPECT_EQ(table.columnHeaders,
              (std::vector<std::string>{"group", "flag", "hips", "hips flagged", "hips not flagged",
                                        "hips not determined", "p (Fisher)"}));
    const auto cell = [&table](const std::string& group, const std::string& flag) {
        const auto row = std::find_if(table.rows.begin(), table.rows.end(), [&](const auto& r) {
            return r[0] == group && r[1].starts_with(flag);
        });
        EXPECT_NE(row, table.rows.end()) << group << " " << flag;
        return row == table.rows.end() ? std::string() : row->back();
    };
    EXPECT_EQ(cell("A", "inclination"), "");
    EXPECT_EQ(cell("B", "inclination"), "0.400");
    EXPECT_EQ(cell("C", "inclination"), "0.400");
    EXPECT_EQ(cell("B", "anteversion"), "1.000");
    EXPECT_EQ(cell("C", "anteversion"), "no hip determined");
    EXPECT_NE(table.note.find("left out of the test"), std::string::npos);
}

TEST(FlagsTable, OneGroupHasNoTest) {
    ReportOptions options;
    options.groupBy = GroupBy::None;
    const ReportTable table =
        flagsTable(buildStudyReport(test::smallCohort(options), options), '.');
    EXPECT_EQ(table.columnHeaders.size(), 6u);
    for (const auto& row : table.rows) EXPECT_EQ(row.size(), 6u);
    EXPECT_EQ(table.note.find("Fisher"), std::string::npos);
}

// The notes under every comparison table. The small cohort's tests of B against A: head X,
// head Y, head total, cup X, cup total and wear magnitude at 6 and 12 months; cup Y varies in
// neither group, B has one hip at 24 months and one wear rate. One hip per group: no test.
TEST(ComparisonTables, EachSaysItsTestsAreSeparateAndUncorrected) {
    ReportOptions options;
    std::vector<ReportInput> oneHipEach;
    oneHipEach.push_back(test::cohortInput({"A/1.dat"}, options));
    oneHipEach.push_back(test::cohortInput({"B/1.dat", 2}, options));
    const std::vector<std::pair<std::vector<ReportInput>, std::vector<std::string>>> cases = {
        {test::smallCohort(options),
         {"not corrected for multiple comparisons", "hold 12 p-values", "\"Mixed models\""}},
        {std::move(oneHipEach), {"No test could be made", "\"Mixed models\""}}};
    for (const auto& [inputs, phrases] : cases) {
        const auto tables = reportTables(buildStudyReport(inputs, options), '.');
        int comparisonTables = 0;
        for (const ReportTable& table : tables) {
            if (table.section != ReportSection::Comparisons) continue;
            ++comparisonTables;
            for (const std::string& phrase : phrases)
                EXPECT_NE(table.note.find(phrase), std::string::npos) << table.note;
        }
        EXPECT_GT(comparisonTables, 0);
    }
}

}  // namespace
}  // namespace oskaplot
