// The report's mixed models from small cohorts of hips built as values: the tables of the
// section, what they say where a fit has too little, the figures' curves and the CSV read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "core/report/mixed_model_tables.h"
#include "core/report/model_results_csv.h"
#include "core/report/report_tables.h"
#include "tests/support/csv_records.h"

namespace oskaplot {
namespace {

// Positions in this list are used as indexes throughout: 0 is 6 months, 1 is 12 and 2 is 24. The
// summaries, the spread table and the helpers that change a follow-up rely on this order.
const std::vector<int> kFollowUps = {6, 12, 24};

using Values = std::vector<std::optional<float>>;  // cup Y at each follow-up

// A hip with cup Y at the follow-ups and, for the growth model, a radiograph at each follow-up
// that has a value; every other series without values.
ReportInput hipInput(const std::string& group, int number, const Values& cupY) {
    // The hip is filled in directly, without radiographs or an analysis. The values needed by both
    // models therefore have to be written here, once in the summary and once as model points.
    ReportHip hip;
    hip.summary.fileName = group + "/" + std::to_string(number) + ".dat";
    hip.group = group;
    // Cup and head get an entry at each follow-up even where there is no value, so that index f in
    // the summary keeps meaning kFollowUps[f]. The list passed in must be at least as long as
    // kFollowUps.
    for (std::size_t f = 0; f < kFollowUps.size(); ++f) {
        FollowUpMigration cup;
        cup.y = cupY[f];
        hip.summary.cup.push_back(cup);
        hip.summary.head.emplace_back();
        // Missing values add no point, so this list can be shorter than the summary. The values
        // {none, 0.2, none} give a single point at 12 months.
        if (cupY[f])
            hip.modelPoints[static_cast<std::size_t>(ReportMeasure::CupY)].push_back(
                {static_cast<double>(kFollowUps[f]), *cupY[f]});
    }
    return analysedReportInput(std::move(hip));
}

// Cup Y of hip h of a group migrating `rate` mm a year, with a spread of its own that is not
// proportional to the time, so that the covariance has full rank.
Values migration(double rate, int h) {
    // One row per hip and one column per follow-up. From the sixth hip on the rows repeat with
    // 0.01 added, so that hip 5 is not a copy of hip 0.
    static constexpr float kSpread[5][3] = {{0.02f, -0.03f, 0.05f},
                                            {-0.04f, 0.01f, -0.02f},
                                            {0.05f, 0.06f, 0.01f},
                                            {-0.01f, -0.05f, -0.06f},
                                            {0.03f, 0.02f, 0.04f}};
    Values values;
    // For a rate of 0.3, hip 0 at 24 months gets 0.3 * 24 / 12 + 0.05 = 0.65.
    for (std::size_t f = 0; f < kFollowUps.size(); ++f)
        values.push_back(static_cast<float>(rate * kFollowUps[f] / 12.0) + kSpread[h % 5][f] +
                         0.01f * static_cast<float>(h / 5));
    return values;
}

// The number of the hip within its group serves both as its file name and as the choice of its
// spread, so the same arguments give the same cohort again. The tests use this to recompute the
// expected means.
std::vector<ReportInput> group(const std::string& name, double rate, int hips) {
    std::vector<ReportInput> inputs;
    for (int h = 0; h < hips; ++h) inputs.push_back(hipInput(name, h, migration(rate, h)));
    return inputs;
}

// The first list is taken by value and extended, which leaves the caller's inputs unchanged.
std::vector<ReportInput> joined(std::vector<ReportInput> a, const std::vector<ReportInput>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

StudyReport reportOf(std::vector<ReportInput> inputs, ModelChoice models = ModelChoice::All) {
    ReportOptions options;
    options.followUpMonths = kFollowUps;
    options.models = models;
    return buildStudyReport(std::move(inputs), options);
}

std::vector<ReportTable> modelTables(const StudyReport& report) {
    std::vector<ReportTable> tables = reportTables(report, '.');
    // The remaining tables keep their order, so front() is the first table of the mixed model
    // section. The tests read the section's lead from it.
    std::erase_if(tables,
                  [](const ReportTable& t) { return t.section != ReportSection::MixedModels; });
    return tables;
}

// Without a measure this matches only a table that has none itself, such as the one on time
// functions. The pointer leads into the vector passed in, which must stay alive and unchanged
// while it is used.
const ReportTable* findTable(const std::vector<ReportTable>& tables, ReportTableKind kind,
                             std::optional<ReportMeasure> measure = std::nullopt) {
    const auto found = std::find_if(tables.begin(), tables.end(), [&](const ReportTable& t) {
        return t.kind == kind && t.measure == measure;
    });
    return found == tables.end() ? nullptr : &*found;
}

// The first two cells of a row are its key, group and months. The reference returned belongs to
// the table.
const std::vector<std::string>& rowOf(const ReportTable& table, const std::string& group,
                                      const std::string& months) {
    const auto found = std::find_if(table.rows.begin(), table.rows.end(),
                                    [&](const auto& r) { return r[0] == group && r[1] == months; });
    EXPECT_NE(found, table.rows.end()) << group << " " << months;
    return *found;
}

// The list must not be empty, since its size is the divisor. Starting from 0.0 keeps the sum in
// double.
double mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// Cup Y of the hips of a cohort at one follow-up.
std::vector<double> valuesAt(double rate, int hips, std::size_t followUp) {
    std::vector<double> values;
    // The optional can be dereferenced because migration gives a value at each follow-up.
    for (int h = 0; h < hips; ++h) values.push_back(*migration(rate, h)[followUp]);
    return values;
}

// With every hip at every follow-up the MMRM's cell means are the groups' sample means whatever
// the covariance, so the table can be checked by hand.
TEST(MixedModelTables, CompleteCohortGivesTheSampleMeansAndTheirDifferences) {
    // Groups of different size make a mix-up of the counts visible: 5 and 6 hips at three
    // follow-ups give 33 values, and two groups at three follow-ups give six rows.
    const StudyReport report = reportOf(joined(group("A", 0.3, 5), group("B", 0.6, 6)));
    const std::vector<ReportTable> tables = modelTables(report);
    const ReportTable* cupY = findTable(tables, ReportTableKind::ModelMeans, ReportMeasure::CupY);
    ASSERT_NE(cupY, nullptr);
    EXPECT_EQ(&tables.front(), cupY);  // proximal cup migration first
    EXPECT_EQ(cupY->columnHeaders.size(), 10u);
    ASSERT_EQ(cupY->rows.size(), 6u);
    for (std::size_t f = 0; f < kFollowUps.size(); ++f) {
        const std::string months = std::to_string(kFollowUps[f]);
        const auto& a = rowOf(*cupY, "A", months);
        const auto& b = rowOf(*cupY, "B", months);
        EXPECT_EQ(a[2], "5");
        EXPECT_EQ(b[2], "6");
        // Compared as text at the table's two decimals. At 24 months the spreads of A average
        // 0.004, so its mean is 0.604 and the cell reads "0.60".
        EXPECT_EQ(a[3], fixedDecimals(mean(valuesAt(0.3, 5, f)), 2, '.'));
        EXPECT_EQ(b[3], fixedDecimals(mean(valuesAt(0.6, 6, f)), 2, '.'));
        // The difference is rounded once, from the unrounded means: at 24 months 1.2133 - 0.604 =
        // 0.6093, shown as "0.61".
        EXPECT_EQ(b[6],
                  fixedDecimals(mean(valuesAt(0.6, 6, f)) - mean(valuesAt(0.3, 5, f)), 2, '.'));
        EXPECT_TRUE(a[6].empty() && a[9].empty()) << "the first group has no difference";
        EXPECT_FALSE(b[7].empty() || b[8].empty() || b[9].empty()) << months;
        // Equality is accepted because both cells are rounded, and a narrow interval can show the
        // same two decimals as its mean.
        EXPECT_LE(std::stod(a[4]), std::stod(a[3]));
        EXPECT_GE(std::stod(a[5]), std::stod(a[3]));
    }
    EXPECT_NE(cupY->note.find("11 hips, 33 follow-up values."), std::string::npos) << cupY->note;
    EXPECT_NE(cupY->note.find("Fit: converged."), std::string::npos) << cupY->note;
    // The lead explains both models to the reader, so it must name the equation and methods of the
    // first and the time functions of the second.
    const std::string& lead = tables.front().lead;
    for (const char* word : {"y_ij = μ_g(i),j + ε_ij", "unstructured", "REML", "Satterthwaite",
                             "log(1 + t)", "knot at 12 months", "AIC"})
        EXPECT_NE(lead.find(word), std::string::npos) << word;
}

// Cohorts a fit can say little about: each gives its statement, and no table of the section is
// empty or shows a number that is not one.
struct ThinCohortCase {
    const char* name;
    std::vector<ReportInput> inputs;
    // Each text must turn up somewhere in the section, be it in a caption, a note or a cell.
    std::vector<std::string> statements;
};

class ThinCohorts : public testing::TestWithParam<ThinCohortCase> {};

TEST_P(ThinCohorts, SayWhatCannotBeEstimated) {
    const std::vector<ReportTable> tables = modelTables(reportOf(GetParam().inputs));
    ASSERT_FALSE(tables.empty());
    // Gathers the texts of the section into one string. The line breaks keep a statement from
    // being found across the border of two cells.
    std::string said;
    for (const ReportTable& t : tables) {
        EXPECT_FALSE(t.rows.empty()) << t.caption;
        said += t.caption + "\n" + t.note + "\n";
        for (const auto& row : t.rows) {
            EXPECT_EQ(row.size(), t.columnHeaders.size()) << t.caption;
            for (const std::string& cell : row) {
                said += cell + "\n";
                // This search is limited to the cells. A note may contain the word "informs",
                // which would match "inf" although no number is wrong.
                for (const char* bad : {"nan", "inf", "NaN"})
                    EXPECT_EQ(cell.find(bad), std::string::npos) << t.caption << ": " << cell;
            }
        }
    }
    for (const std::string& statement : GetParam().statements)
        EXPECT_NE(said.find(statement), std::string::npos) << statement << "\nin\n" << said;
}

// Takes the value out of the summary and the model points alike, so that both models see the same
// gap. The points are found by follow-up index, which holds only while the hip still has its
// points at the earlier follow-ups. A second gap in the same group would have to come before the
// first one in time.
std::vector<ReportInput> withGapAt(std::vector<ReportInput> inputs, const std::string& name,
                                   std::size_t followUp) {
    for (ReportInput& input : inputs)
        if (input.hip->group == name) {
            // The summary entry stays and only loses its value, whereas the point is removed
            // entirely. This matches what hipInput builds for a missing value.
            input.hip->summary.cup[followUp].y.reset();
            auto& points = input.hip->modelPoints[static_cast<std::size_t>(ReportMeasure::CupY)];
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(followUp));
        }
    return inputs;
}

// Hips whose cup Y is the same at each follow-up, as if copied.
std::vector<ReportInput> copies(const std::string& name, int hips, const Values& cupY) {
    // With identical hips the variance between them is exactly 0 at each follow-up, which leaves a
    // fit nothing to estimate a covariance from.
    std::vector<ReportInput> inputs;
    for (int h = 0; h < hips; ++h) inputs.push_back(hipInput(name, h, cupY));
    return inputs;
}

// Every hip of the group with one value at a follow-up.
std::vector<ReportInput> stillAt(std::vector<ReportInput> inputs, const std::string& name,
                                 std::size_t followUp, float value) {
    // Sets the value in the summary and in the model points together. The points are indexed by
    // follow-up, so the hips must have a value at each follow-up up to this one.
    for (ReportInput& input : inputs)
        if (input.hip->group == name) {
            input.hip->summary.cup[followUp].y = value;
            input.hip->modelPoints[static_cast<std::size_t>(ReportMeasure::CupY)][followUp].value =
                value;
        }
    return inputs;
}

// One hip per group is enough here, as the limit concerns the number of groups and not the size of
// the cohort.
std::vector<ReportInput> manyGroups(int count) {
    std::vector<ReportInput> inputs;
    for (int g = 0; g < count; ++g)
        inputs.push_back(hipInput("G" + std::to_string(g), 0, {0.1f, 0.2f, 0.3f}));
    return inputs;
}

// The cases go from small gaps to nothing at all. Index 2 in withGapAt is 24 months and index 1 is
// 12. Leaving out 24 months in both groups tests a follow-up without a single value, while leaving
// out 12 months in B alone tests a missing cell. Copied hips still have means that can be shown,
// but no interval or p. Constant values at one follow-up give a singular fit instead of none. The
// last case goes one group over the limit of 20, hence the 21 in its text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThinCohorts,
    testing::Values(
        ThinCohortCase{"OneHipGroup",
                       joined(group("A", 0.3, 5), group("C", 0.9, 1)),
                       {"C has one hip: its means rest on the covariance pooled over the groups.",
                        "C has one hip: its curve rests on the variances pooled"}},
        ThinCohortCase{
            "OneGroupOnly", group("A", 0.3, 5), {"One group only: no differences between groups."}},
        ThinCohortCase{
            "AFollowUpWithoutValues",
            withGapAt(withGapAt(joined(group("A", 0.3, 5), group("B", 0.6, 5)), "A", 2), "B", 2),
            {"A has no value at 24 months: no mean there, nor a difference.",
             "B has no value at 24 months"}},
        ThinCohortCase{"AGroupWithoutValuesAtAFollowUp",
                       withGapAt(joined(group("A", 0.3, 5), group("B", 0.6, 5)), "B", 1),
                       {"B has no value at 12 months: no mean there, nor a difference."}},
        ThinCohortCase{
            "HipsWithOneValue",
            joined(group("A", 0.3, 5), {hipInput("A", 9, {std::nullopt, 0.2f, std::nullopt})}),
            {"1 hip with one value: it informs the means and variances"}},
        ThinCohortCase{
            "TooFewValues",
            {hipInput("A", 0, {0.1f, 0.2f, 0.3f}), hipInput("A", 1, {0.1f, 0.3f, 0.2f})},
            {"the model cannot be fitted, only the values are counted.", "Fit: not fitted."}},
        ThinCohortCase{"SeriesWithoutValues",
                       group("A", 0.3, 5),
                       {"No hip has a value: the model is not fitted."}},
        ThinCohortCase{
            "CopiedHips",
            joined(copies("A", 3, {0.1f, 0.2f, 0.35f}), copies("B", 3, {0.15f, 0.3f, 0.5f})),
            {"No variation between hips at 6, 12 and 24 months: the means there are the hips' "
             "values, without interval or p.",
             "Fit: not fitted."}},
        ThinCohortCase{
            "AllZero",
            joined(copies("A", 3, {0.0f, 0.0f, 0.0f}), copies("B", 3, {0.0f, 0.0f, 0.0f})),
            {"No variation between hips at 6, 12 and 24 months",
             "The values vary neither between hips nor over time: nothing to fit."}},
        ThinCohortCase{
            "AFollowUpWithoutVariation",
            stillAt(stillAt(joined(group("A", 0.3, 5), group("B", 0.6, 5)), "A", 0, 0.05f), "B", 0,
                    0.08f),
            {"No variation between hips at 6 months", "Fit: singular.",
             "A follow-up of SD 0 does not vary between hips"}},
        ThinCohortCase{"NoHipAnalysed",
                       {refusedReportInput("A/1.dat", "A", "cannot be opened")},
                       {"No hip was analysed: no model is fitted."}},
        ThinCohortCase{"TooManyGroups",
                       manyGroups(static_cast<int>(kMostModelGroups) + 1),
                       {"at most 20 groups; this study has 21."}}),
    [](const auto& info) { return std::string(info.param.name); });

// The table compares the time functions for each series, with the series in the first cell, the
// function in the second, its AIC in the fourth and the mark of the chosen one in the sixth.
TEST(MixedModelTables, TheChosenTimeFunctionHasTheLeastAic) {
    const StudyReport report = reportOf(joined(group("A", 0.3, 5), group("B", 0.6, 6)));
    const std::vector<ReportTable> tables = modelTables(report);
    const ReportTable* choice = findTable(tables, ReportTableKind::GrowthTimeFunctions);
    ASSERT_NE(choice, nullptr);
    std::vector<std::vector<std::string>> cupY;
    // The table covers several series and AIC values are comparable only within one, so the rows
    // of cup Y are picked out first.
    for (const auto& row : choice->rows)
        if (row[0] == "cup Y") cupY.push_back(row);
    ASSERT_EQ(cupY.size(), 3u);
    // An empty AIC counts as larger than a number: an empty left side is never less, and a filled
    // one is always less than an empty right side. The test also keeps std::stod from being given
    // an empty cell, on which it would throw.
    const auto least = std::min_element(cupY.begin(), cupY.end(), [](const auto& a, const auto& b) {
        return a[3].empty() ? false : b[3].empty() ? true : std::stod(a[3]) < std::stod(b[3]);
    });
    EXPECT_EQ((*least)[5], "yes");
    // Finding the mark on the best row does not rule out a second one, so the marks are counted as
    // well.
    EXPECT_EQ(std::count_if(cupY.begin(), cupY.end(), [](const auto& r) { return r[5] == "yes"; }),
              1);
    const ReportTable* effects =
        findTable(tables, ReportTableKind::GrowthFixedEffects, ReportMeasure::CupY);
    ASSERT_NE(effects, nullptr);
    // The caption must name the same function that was marked as chosen, which ties the effects
    // shown to the comparison above.
    EXPECT_NE(effects->caption.find(std::string("f(t) = ") + (*least)[1]), std::string::npos);
    // The first group serves as the reference: its intercept stands on its own, and B appears as a
    // difference from it.
    EXPECT_EQ(effects->rows.front()[0], "intercept (A)");
    EXPECT_EQ(effects->rows[1][0], "intercept: B - A");
}

TEST(MixedModelCurves, TheGrowthModelsMeanPerGroupWithItsBandForTheFigures) {
    const StudyReport report = reportOf(joined(group("A", 0.3, 5), group("B", 0.6, 6)));
    // The curves are stored by measure, so the enum value is the index.
    const auto& curves = report.modelCurves[static_cast<std::size_t>(ReportMeasure::CupY)];
    ASSERT_EQ(curves.size(), 2u);
    for (std::size_t g = 0; g < curves.size(); ++g) {
        EXPECT_EQ(curves[g].group, g);
        ASSERT_GE(curves[g].points.size(), 2u);
        // A curve runs from the first to the last follow-up that has data, 6 to 24 months, and is
        // not drawn beyond them.
        EXPECT_DOUBLE_EQ(curves[g].points.front().months, 6);
        EXPECT_DOUBLE_EQ(curves[g].points.back().months, 24);
        for (std::size_t i = 0; i < curves[g].points.size(); ++i) {
            const ModelCurvePoint& p = curves[g].points[i];
            // The months must rise strictly. Two points at the same time would give the curve a
            // vertical step.
            if (i > 0) {
                EXPECT_GT(p.months, curves[g].points[i - 1].months);
            }
            // The band is optional, so the test stops here if it is absent rather than
            // dereferencing nothing.
            ASSERT_TRUE(p.band);
            EXPECT_LT(p.band->lower, p.mean);
            EXPECT_GT(p.band->upper, p.mean);
        }
    }
    // B migrates twice as fast: its curve ends higher.
    EXPECT_GT(curves[1].points.back().mean, curves[0].points.back().mean);
    // The hips have no values for head X, so it gets no curves rather than a flat line.
    EXPECT_TRUE(report.modelCurves[static_cast<std::size_t>(ReportMeasure::HeadX)].empty());
}

TEST(MixedModelTables, TheChoiceOfModels) {
    // Both reports are built from the same inputs, so what differs between them comes from the
    // choice of models alone.
    const std::vector<ReportInput> inputs = joined(group("A", 0.3, 5), group("B", 0.6, 5));
    const StudyReport mmrm = reportOf(inputs, ModelChoice::Mmrm);
    const std::vector<ReportTable> tables = modelTables(mmrm);
    EXPECT_NE(findTable(tables, ReportTableKind::ModelMeans, ReportMeasure::CupY), nullptr);
    EXPECT_EQ(findTable(tables, ReportTableKind::GrowthTimeFunctions), nullptr);
    // The time function belongs to the growth model. When that model is not chosen, the lead must
    // not describe it.
    EXPECT_EQ(tables.front().lead.find("log(1 + t)"), std::string::npos);
    for (const auto& curves : mmrm.modelCurves) EXPECT_TRUE(curves.empty());
    const StudyReport none = reportOf(inputs, ModelChoice::None);
    EXPECT_TRUE(modelTables(none).empty());
    // With no model the CSV still has its header line, ended by a carriage return and line feed,
    // so a program reading it finds the columns.
    EXPECT_EQ(modelResultsText(none), std::string(kModelResultsHeader) + "\r\n");
}

// A stop while the models are fitted (a signal, a Cancel) ends the fit under way.
TEST(MixedModelTables, AStopEndsTheFits) {
    ReportOptions options;
    options.followUpMonths = kFollowUps;
    // The callback below holds a reference to this counter, so the counter must live until the
    // report is built.
    int asked = 0;
    // The first two questions are answered with no and the third with yes, so the stop arrives
    // once the work is under way. From then on the answer stays yes, as it would after a signal.
    options.stopped = [&asked] { return ++asked > 2; };
    const StudyReport report =
        buildStudyReport(joined(group("A", 0.3, 5), group("B", 0.6, 5)), options);
    EXPECT_TRUE(report.models.stopped);
    // Results are not kept in part: after the stop there is no series, and a statement takes their
    // place.
    EXPECT_TRUE(report.models.series.empty());
    EXPECT_EQ(report.models.notFitted, "Stopped before the models were fitted.");
    for (const auto& curves : report.modelCurves) EXPECT_TRUE(curves.empty());
}

using oskaplot::test::parseCsv;
using oskaplot::test::Row;

TEST(ModelResultsCsv, ReadsBackWithAQuotedGroupName) {
    // A comma and quotation marks in one name force the field to be quoted and its inner quotes to
    // be doubled.
    const std::string name = "cemented, \"A\"";
    const StudyReport report = reportOf(joined(group(name, 0.3, 5), group("B", 0.6, 6)));
    const std::string text = modelResultsText(report);
    // Looks at the raw text before parsing. If writer and parser shared a mistake in the quoting,
    // reading back alone would not show it.
    EXPECT_NE(text.find("mmrm,cup_y,mean,\"cemented, \"\"A\"\"\",6,"), std::string::npos);
    const std::vector<Row> rows = parseCsv(text);
    // The header row must be there and at least one row after it, before rows[0] is used.
    ASSERT_GT(rows.size(), 1u);
    EXPECT_EQ(rows[0], (Row{"model",
                            "series",
                            "quantity",
                            "group",
                            "months",
                            "term",
                            "estimate",
                            "se",
                            "df",
                            "ci_lower",
                            "ci_upper",
                            "p",
                            "difference",
                            "difference_se",
                            "difference_df",
                            "difference_ci_lower",
                            "difference_ci_upper",
                            "difference_p",
                            "values",
                            "hips",
                            "status"}));
    // Looks for the first row whose leading cells equal the keys, so a short key list leaves the
    // later columns open. At least three keys are needed, because the message uses the third. A
    // failed search is reported, and the row of 21 empty cells returned then keeps later indexes
    // within range.
    const auto find = [&rows](const Row& keys) {
        const auto found = std::find_if(rows.begin(), rows.end(), [&keys](const Row& r) {
            return std::equal(keys.begin(), keys.end(), r.begin());
        });
        EXPECT_NE(found, rows.end()) << keys[2];
        return found == rows.end() ? Row(21) : *found;
    };
    // Comes before the first search, which compares as many cells of a row as there are keys and
    // so relies on full rows.
    for (const Row& row : rows) ASSERT_EQ(row.size(), rows[0].size());
    const Row first = find({"mmrm", "cup_y", "mean", name, "12"});
    // The CSV carries far more digits than the two decimals of the tables: the mean 0.302 at 12
    // months has to match within 1e-9.
    EXPECT_NEAR(std::stod(first[6]), mean(valuesAt(0.3, 5, 1)), 1e-9);
    EXPECT_EQ(first[18], "5");
    // A is the first group and has nothing to be compared with, so its difference is left empty
    // rather than written as 0.
    EXPECT_TRUE(first[12].empty());
    const Row later = find({"mmrm", "cup_y", "mean", "B", "12"});
    EXPECT_NEAR(std::stod(later[12]), mean(valuesAt(0.6, 6, 1)) - mean(valuesAt(0.3, 5, 1)), 1e-9);
    EXPECT_LT(std::stod(later[15]), std::stod(later[12]));
    // A small p must be written as the number it is and not be rounded down to 0.
    EXPECT_GT(std::stod(later[17]), 0.0);
    EXPECT_EQ(later[20], "converged");
    // This row belongs to the fit as a whole, so it counts the 33 values and 11 hips of both
    // groups together.
    const Row logLikelihood = find({"mmrm", "cup_y", "log_likelihood"});
    EXPECT_EQ(logLikelihood[18], "33");
    EXPECT_EQ(logLikelihood[19], "11");
    // The chosen function stands in the term column. It serves as a key in the next search, which
    // requires an AIC row for that same function.
    const Row chosen = find({"growth", "cup_y", "time_function"});
    EXPECT_FALSE(chosen[5].empty());
    // The results of these three calls are not used. The check is the expectation inside find,
    // which fails when no such row exists.
    find({"growth", "cup_y", "aic", "", "", chosen[5]});
    find({"growth", "cup_y", "fixed_effect", "B", "", "intercept"});
    find({"growth", "cup_y", "variance", "", "", "residual"});
    // A series without values: its rows say so, with no numbers.
    const Row headX = find({"mmrm", "head_x", "mean", "B", "24"});
    // The row is written even though the model was not fitted, so the status explains the empty
    // estimate to whoever reads the CSV.
    EXPECT_EQ(headX[20], "not fitted");
    EXPECT_TRUE(headX[6].empty());
}

}  // namespace
}  // namespace oskaplot
