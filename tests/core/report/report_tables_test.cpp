/*
 * Builds studies from in-memory hips, runs them through buildStudyReport and reportTables, and
 * compares the resulting cells as the exact strings a renderer would receive. The fixture tests
 * share one cohort and look up tables by kind and measure, and rows by their leading cells. The
 * last two tests make their own inputs, one for a tiny p-value and one for missing values counted
 * by reason. Expected numbers are mostly worked by hand from the cohort's scales, so a change to
 * the cohort header changes the cells expected here.
 */
#include "core/report/report_tables.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/core/report/small_cohort.h"

namespace oskaplot {
namespace {

// One rounding case: `text` is the exact string expected, including the separator and trailing
// zeros.
struct DecimalsCase {
    double value;
    int decimals;
    char separator;
    const char* text;
};

class FixedDecimals : public testing::TestWithParam<DecimalsCase> {};

TEST_P(FixedDecimals, RoundsAndUsesTheSeparator) {
    const DecimalsCase& c = GetParam();
    EXPECT_EQ(fixedDecimals(c.value, c.decimals, c.separator), c.text);
}

// 12.25 is exactly representable in binary, so it is a true tie and shows the rounding rule rather
// than a representation error. 1e-7 must come out in fixed notation, not with an exponent, and
// with 0 decimals no separator is written.
INSTANTIATE_TEST_SUITE_P(Cases, FixedDecimals,
                         testing::Values(DecimalsCase{0.456, 2, ',', "0,46"},
                                         DecimalsCase{-1.5, 3, '.', "-1.500"},
                                         DecimalsCase{-0.004, 2, ',', "0,00"},  // no "-0,00"
                                         DecimalsCase{12.25, 1, '.', "12.2"},   // half to even
                                         DecimalsCase{3, 0, ',', "3"},
                                         DecimalsCase{1e-7, 3, '.', "0.000"}));

// The cohort's tables with a decimal comma: the cells a renderer lays out.
class SmallCohortTables : public testing::Test {
protected:
    // Must stay declared before `tables`: members are initialised in declaration order, and the
    // initialiser of `tables` reads the options twice, for the cohort and for the report.
    ReportOptions options;
    std::vector<ReportTable> tables =
        reportTables(buildStudyReport(test::smallCohort(options), options), ',');

    // Kind and measure must both match. Without a measure the search compares with nullopt, so it
    // finds just tables that carry none, such as Files or Flags; a per-measure kind such as
    // FollowUps needs its measure named.
    const ReportTable& table(ReportTableKind kind,
                             std::optional<ReportMeasure> measure = std::nullopt) const {
        const auto found = std::find_if(tables.begin(), tables.end(), [&](const ReportTable& t) {
            return t.kind == kind && t.measure == measure;
        });
        EXPECT_NE(found, tables.end());
        return *found;
    }
    // The row whose first cells are `keys`.
    static const std::vector<std::string>& row(const ReportTable& t,
                                               const std::vector<std::string>& keys) {
        // Compares as many leading cells as there are keys, so {"A"} finds the first row of group
        // A, while {"A", "24"} also fixes the follow-up. A row must have at least as many cells as
        // there are keys.
        const auto found = std::find_if(t.rows.begin(), t.rows.end(), [&](const auto& r) {
            return std::equal(keys.begin(), keys.end(), r.begin());
        });
        EXPECT_NE(found, t.rows.end()) << keys.front();
        return *found;
    }
};

TEST_F(SmallCohortTables, OrderOfTablesAndEveryRowAsWideAsItsHeader) {
    std::vector<ReportTableKind> kinds;
    for (const ReportTable& t : tables) {
        kinds.push_back(t.kind);
        for (const auto& r : t.rows) EXPECT_EQ(r.size(), t.columnHeaders.size()) << t.caption;
    }
    using K = ReportTableKind;
    // FollowUps and FollowUpDifferences come nine times, once for each report measure; ModelMeans
    // and GrowthFixedEffects come seven times. MissingFollowUps comes twice, for the migration and
    // for the angles. LaterBaselines is absent because no hip of the cohort has an excluded
    // radiograph.
    const std::vector<K> expected = {K::FollowUps,           K::FollowUps,
                                     K::FollowUps,           K::FollowUps,
                                     K::FollowUps,           K::FollowUps,
                                     K::FollowUps,           K::FollowUps,
                                     K::FollowUps,           K::WearRate,
                                     K::ProximalMigration,   K::Flags,
                                     K::ModelMeans,          K::ModelMeans,
                                     K::ModelMeans,          K::ModelMeans,
                                     K::ModelMeans,          K::ModelMeans,
                                     K::ModelMeans,          K::ModelCovariance,
                                     K::GrowthTimeFunctions, K::GrowthFixedEffects,
                                     K::GrowthFixedEffects,  K::GrowthFixedEffects,
                                     K::GrowthFixedEffects,  K::GrowthFixedEffects,
                                     K::GrowthFixedEffects,  K::GrowthFixedEffects,
                                     K::FollowUpDifferences, K::FollowUpDifferences,
                                     K::FollowUpDifferences, K::FollowUpDifferences,
                                     K::FollowUpDifferences, K::FollowUpDifferences,
                                     K::FollowUpDifferences, K::FollowUpDifferences,
                                     K::FollowUpDifferences, K::WearRateDifferences,
                                     K::MissingFollowUps,    K::MissingFollowUps,
                                     K::HipQuality,          K::Files};
    EXPECT_EQ(kinds, expected);
}

// Without models the report has no section of them, not an empty one.
TEST_F(SmallCohortTables, WithoutModelsNoTableOfTheirs) {
    // The fixture has already built `tables` with the default options, so this change affects just
    // the second report below.
    options.models = ModelChoice::None;
    const std::vector<ReportTable> without =
        reportTables(buildStudyReport(test::smallCohort(options), options), ',');
    const auto ofModels = [](const ReportTable& t) {
        return t.section == ReportSection::MixedModels;
    };
    // Shows that the default report does have such tables; otherwise the check on `without` would
    // prove nothing.
    EXPECT_TRUE(std::any_of(tables.begin(), tables.end(), ofModels));
    EXPECT_FALSE(std::any_of(without.begin(), without.end(), ofModels));
}

TEST_F(SmallCohortTables, FilesInInputOrderWithTheRefusalReason) {
    // A refused file keeps its place in input order: C/lost.dat is row 0 and B/broken.dat row 4,
    // between A/2 and B/2. Its data cells stay blank and the last cell holds the reason as it was
    // given.
    const ReportTable& files = table(ReportTableKind::Files);
    ASSERT_EQ(files.rows.size(), 7u);
    EXPECT_EQ(files.rows[0],
              (std::vector<std::string>{"C/lost.dat", "C", "", "", "", "", "cannot be opened"}));
    // Four radiographs, the first and last dates 20200101 and 20211231 in ISO form, 24 months of
    // observation and an empty reason.
    EXPECT_EQ(files.rows[1], (std::vector<std::string>{"A/1.dat", "A", "4", "2020-01-01",
                                                       "2021-12-31", "24", ""}));
    EXPECT_EQ(files.rows[4][0], "B/broken.dat");
    EXPECT_EQ(files.rows[4][6], "record 2 ends before its wear row.");
}

// Cup X at 24 months in A: 0.3, 0.6, 0.9: mean 0.6, SD 0.3, interval 0.6 -+ 4.302653 * 0.3 /
// sqrt(3) = -0.145241 .. 1.345241. B has one hip there: n and mean only.
TEST_F(SmallCohortTables, FollowUpCellsWithTwoDecimals) {
    const ReportTable& cupX = table(ReportTableKind::FollowUps, ReportMeasure::CupX);
    EXPECT_EQ(cupX.caption,
              "cup X [mm] per follow-up: mean with its 95 % confidence interval (Student t)");
    EXPECT_EQ(table(ReportTableKind::FollowUps, ReportMeasure::AnteversionChange).caption,
              "anteversion change [\u00b0] per follow-up: mean with its 95 % confidence interval "
              "(Student t)");
    EXPECT_EQ(
        cupX.columnHeaders,
        (std::vector<std::string>{"group", "follow-up [months]", "n", "mean", "SD", "95 % CI lower",
                                  "95 % CI upper", "median", "minimum", "maximum"}));
    EXPECT_EQ(row(cupX, {"A", "24"}),
              (std::vector<std::string>{"A", "24", "3", "0,60", "0,30", "-0,15", "1,35", "0,60",
                                        "0,30", "0,90"}));
    // B/1 has scale 4, so its value is 4 * 0.3 = 1.2; B/2 ends at 12 months. One value still has a
    // median, minimum and maximum, but no SD or interval.
    EXPECT_EQ(row(cupX, {"B", "24"}), (std::vector<std::string>{"B", "24", "1", "1,20", "", "", "",
                                                                "1,20", "1,20", "1,20"}));
    // No radiograph reaches 60 months. The row is kept with n = 0 and blank statistics, so each
    // group has the same follow-ups.
    EXPECT_EQ(row(cupX, {"B", "60"}),
              (std::vector<std::string>{"B", "60", "0", "", "", "", "", "", "", ""}));
    // C gets no rows, as its single file was refused.
    ASSERT_EQ(cupX.rows.size(), 8u);  // two groups, four follow-ups, group by group
    EXPECT_EQ(cupX.rows[3][0], "A");
    EXPECT_EQ(cupX.rows[4][0], "B");
}

// Wear rates in A: 0.1, 0.15, 0.3: mean 0.183333, SD 0.104083.
TEST_F(SmallCohortTables, WearRateWithThreeDecimalsAndFlagShares) {
    const ReportTable& wear = table(ReportTableKind::WearRate);
    EXPECT_EQ(row(wear, {"A"})[2], "0,183");
    EXPECT_EQ(row(wear, {"A"})[3], "0,104");
    // Just B/1 counts: B/2, with three radiographs, has no wear rate.
    EXPECT_EQ(row(wear, {"B"})[1], "1");
    const ReportTable& flags = table(ReportTableKind::Flags);
    // After the number of hips come the flagged, not flagged and undetermined shares, then p. B/1
    // at 0.25 mm/year is flagged and B/2 is undetermined. Among the four determined hips two are
    // flagged, B/1 and A/3, so B's one determined hip is flagged with probability 2/4; the
    // opposite outcome is equally likely, which makes the two-sided p 1.
    EXPECT_EQ(row(flags, {"B", "wear rate >= 0,2 mm/year"}),
              (std::vector<std::string>{"B", "wear rate >= 0,2 mm/year", "2", "1 (50 %)", "0 (0 %)",
                                        "1 (50 %)", "1,000"}));
    // A/1 and A/3 have 15 degrees and are not flagged; A/2's anteversion was not measured, so it
    // counts as undetermined, not as within the range.
    EXPECT_EQ(row(flags, {"A", "anteversion outside 5-25 deg"})[4], "2 (67 %)");
    EXPECT_EQ(row(flags, {"A", "cup total 24 months >= 1 mm"})[4], "3 (100 %)");
    // B/1 flagged, B/2 not determined, none of A's three: only 1 of 4 determined hips can be
    // flagged, in B with probability 1/4.
    EXPECT_EQ(row(flags, {"B", "cup total 24 months >= 1 mm"})[6], "0,250");
    // The flagged hip is A/2, with an inclination of 55 degrees.
    EXPECT_EQ(row(flags, {"A", "inclination outside 30-50 deg"})[3], "1 (33 %)");
}

// B minus A at 12 months: difference 0.6, df 1.684211; at 24 months B has one hip: the
// difference of the means, 1.2 - 0.6, without interval or test.
TEST_F(SmallCohortTables, DifferencesNameTheTestAndTheFirstGroup) {
    const ReportTable& cupX = table(ReportTableKind::FollowUpDifferences, ReportMeasure::CupX);
    EXPECT_EQ(cupX.caption,
              "cup X [mm]: difference of the mean from A, Welch's t-test (two-sided, unequal "
              "variances)");
    EXPECT_EQ(cupX.columnHeaders,
              (std::vector<std::string>{"group", "follow-up [months]", "difference",
                                        "95 % CI lower", "95 % CI upper", "df", "p"}));
    // The order of the samples sets the sign: B first, then A, gives 1.0 - 0.4 = +0.6, the same
    // direction as the table.
    const auto byHand = welchTest({0.8, 1.2}, {0.2, 0.4, 0.6});
    const auto& at12 = row(cupX, {"B", "12"});
    EXPECT_EQ(at12[2], "0,60");
    EXPECT_EQ(at12[3], fixedDecimals(byHand->difference95.lower, 2, ','));
    EXPECT_EQ(at12[5], "1,7");
    EXPECT_EQ(at12[6], fixedDecimals(byHand->pValue, 3, ','));
    EXPECT_EQ(row(cupX, {"B", "24"}),
              (std::vector<std::string>{"B", "24", "0,60", "", "", "", ""}));
    EXPECT_EQ(row(table(ReportTableKind::WearRateDifferences), {"B"}),
              (std::vector<std::string>{"B", "0,067", "", "", "", ""}));  // 0.25 - 0.183333
}

TEST(ReportTables, TinyPValueIsShownAsBelowTheLastDecimal) {
    ReportOptions options;
    std::vector<ReportInput> inputs;
    // Two tight groups far apart: cup X at 12 months 0.2 * scale.
    for (const double scale : {1.0, 1.01, 0.99, 1.02})
        inputs.push_back(test::cohortInput({"A/" + std::to_string(scale), scale}, options));
    // The means of the scales differ by 8 with an SD of about 0.013 in each group, so t is near
    // 876 with 6 degrees of freedom and p lies far below 0.001.
    for (const double scale : {9.0, 9.01, 8.99, 9.02})
        inputs.push_back(test::cohortInput({"B/" + std::to_string(scale), scale}, options));
    const auto tables = reportTables(buildStudyReport(std::move(inputs), options), '.');
    const auto differences = std::find_if(tables.begin(), tables.end(), [](const auto& t) {
        return t.kind == ReportTableKind::FollowUpDifferences && t.measure == ReportMeasure::CupX;
    });
    ASSERT_NE(differences, tables.end());
    // A is the reference and has no rows of its own, so row 0 is B at 6 months and row 1 is B at
    // 12. Cell 6 is p, which must not be shown as "0.000".
    EXPECT_EQ(differences->rows.at(1).at(6), "< 0.001");
}

// Three hips of one group (radiographs at 0, 6, 12 and 24 months): A/2's cup X is disconnected
// from 6 to 12 months and its head Y has no comparable partner on the first radiograph; A/3's
// second radiograph is at 120 days (3.9 months), outside 6 +- 1.5 months.
TEST(DataQualityTables, MissingValuesByReasonAndLaterBaselines) {
    ReportOptions options;
    // `spoil` changes the evaluation before reportHip reads it, so the gaps arise from the hip's
    // data and are not written into a finished report. It is a generic parameter because each
    // lambda passed in has its own type.
    const auto input = [&](const char* file, const auto& spoil) {
        Evaluation data = test::evaluatedHip({file, 1, 0.1, 4, 40, true});
        spoil(data);
        return analysedReportInput(
            reportHip(data, file, "A", options.thresholds, options.followUpMonths));
    };
    std::vector<ReportInput> inputs;
    inputs.push_back(input("A/1.dat", [](Evaluation&) {}));
    inputs.push_back(input("A/2.dat", [](Evaluation& d) {
        // The flag at index k cuts the step from radiograph k to k + 1, here from 6 to 12 months.
        // The value at 6 months stays joined to the baseline, while those at 12 and 24 months are
        // lost.
        d.analysis.cupX.disconnected[2] = 1;
        d.analysis.headY.excluded[1] = 1;
        d.analysis.inclination.disconnected[2] = 1;
    }));
    inputs.push_back(input("A/3.dat", [](Evaluation& d) { d.file.timeDays[2] = 120; }));
    const std::vector<ReportTable> tables =
        reportTables(buildStudyReport(std::move(inputs), options), '.');
    const auto of = [&tables](ReportTableKind kind) {
        return std::find_if(tables.begin(), tables.end(),
                            [kind](const ReportTable& t) { return t.kind == kind; });
    };
    const auto later = of(ReportTableKind::LaterBaselines);
    // `of` returns the first table of a kind, here the migration's. Its 12 values are three hips
    // times four series. At 6 months A/3 lacks its four; at 12 and 24 months A/2 lacks cup X,
    // counted once although the cup total depends on it too. A/2's head Y is not missing at 6
    // months, since its baseline is that very radiograph.
    const auto missing = of(ReportTableKind::MissingFollowUps);
    ASSERT_NE(later, tables.end());
    ASSERT_EQ(missing, later + 1);
    EXPECT_EQ(later->rows,
              (std::vector<std::vector<std::string>>{{"A/2.dat", "A", "head Y", "2"}}));
    // group, follow-up, values, missing, no examination, not joined, outside the series
    EXPECT_EQ(missing->rows,
              (std::vector<std::vector<std::string>>{{"A", "6", "12", "4", "4", "0", "0"},
                                                     {"A", "12", "12", "1", "0", "1", "0"},
                                                     {"A", "24", "12", "1", "0", "1", "0"},
                                                     {"A", "60", "12", "12", "0", "0", "12"}}));
    // The angles of the same hips: A/2's inclination is cut from 6 to 12 months.
    const auto angles = missing + 1;
    ASSERT_NE(angles, tables.end());
    EXPECT_EQ(angles->caption,
              "Missing follow-up values of the inclination and anteversion changes");
    // Six values are three hips times two angles. A/3 lacks both at 6 months; A/2 lacks just the
    // inclination at 12 and 24 months, as its anteversion was left joined.
    EXPECT_EQ(angles->rows,
              (std::vector<std::vector<std::string>>{{"A", "6", "6", "2", "2", "0", "0"},
                                                     {"A", "12", "6", "1", "0", "1", "0"},
                                                     {"A", "24", "6", "1", "0", "1", "0"},
                                                     {"A", "60", "6", "6", "0", "0", "6"}}));
}

}  // namespace
}  // namespace oskaplot
