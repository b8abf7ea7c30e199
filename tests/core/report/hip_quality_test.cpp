/*
 * Checks how the quality findings of a hip's radiograph series are collected, judged and put into
 * tables. A five-radiograph Evaluation with known gaps in cup Y is the common source: the first
 * test passes it straight to hipQuality, while the date and span tests fill a bare HipQuality by
 * hand to reach exact limits. The fixture at the end alters copies of that Evaluation into four
 * hips, sends them through reportHip, analysedReportInput and buildStudyReport, and compares the
 * resulting rows and counts.
 */
#include "core/report/hip_quality.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/report/data_quality_tables.h"
#include "core/report/study_report.h"

namespace oskaplot {
namespace {

// Five radiographs at 0, 6, 12, 24 and 36 months, every series drawn throughout, except cup Y:
// its first radiograph is not measured (so the baseline is radiograph 2) and the step from 3 to
// 4 is disconnected.
Evaluation fiveRadiographs() {
    Evaluation data;
    // Months are counted on a year of 365 days, so 6 months are 182.5 days and 36 months are 1095.
    const float days[] = {0, 182.5f, 365, 730, 1095};
    const DateNumber dates[] = {20190115, 20190716, 20200115, 20210114, 20220114};
    data.file.radiographCount = 5;
    // The series arrays are indexed by radiograph number, starting at 1, while the two lists above
    // start at 0.
    for (int k = 1; k <= 5; ++k) {
        data.file.timeDays[k] = days[k - 1];
        data.file.dateExact[k] = dates[k - 1];
    }
    // The measured data and the analysis each hold their own flag for this radiograph. Both are
    // set, and the test expects it in notMeasured as well as in excluded.
    data.file.cupY.missing[1] = 1;
    data.analysis.cupY.excluded[1] = 1;
    // The flag sits at the radiograph before the break: index 3 stands for the step from 3 to 4.
    data.analysis.cupY.disconnected[3] = 1;
    return data;
}

// The reference points into the hip passed in, so that hip must outlive its use. A temporary would
// leave it dangling.
const SeriesQuality& seriesNamed(const HipQuality& hip, const std::string& name) {
    const auto found = std::find_if(hip.series.begin(), hip.series.end(),
                                    [&](const SeriesQuality& s) { return s.series == name; });
    EXPECT_NE(found, hip.series.end()) << name;
    return *found;
}

// Follow-up 12 is met by radiograph 3 at day 365, which is still joined to the baseline, so it
// must not be listed. Follow-up 18 is day 547.5, and its neighbours at days 365 and 730 are both
// 182.5 days or 6 months away, beyond the 4.5 months allowed. Follow-up 24 has radiograph 4 on the
// day, but the broken step lies between it and the baseline.
TEST(HipQuality, BaselineGapsAndEveryReasonOfAMissingFollowUp) {
    // 3: the window ends before the baseline; 18: nothing within 4.5 months; 24: behind the
    // disconnected step; 60: after the last radiograph.
    const HipQuality hip = hipQuality(fiveRadiographs(), {3, 12, 18, 24, 60});
    EXPECT_EQ(hip.dates,
              (std::vector<DateNumber>{20190115, 20190716, 20200115, 20210114, 20220114}));
    EXPECT_EQ(hip.series.size(), 8u);
    const SeriesQuality& cupY = seriesNamed(hip, "cup Y");
    EXPECT_EQ(cupY.baseline, 2);
    EXPECT_EQ(cupY.excluded, std::vector<int>{1});
    EXPECT_EQ(cupY.notMeasured, std::vector<int>{1});
    EXPECT_EQ(cupY.disconnectedAfter, std::vector<int>{3});
    std::vector<std::pair<int, MissingReason>> missing;
    // Reduced to pairs of months and reason, so that one comparison covers content, order and
    // length.
    for (const MissedFollowUp& m : cupY.missing) missing.emplace_back(m.months, m.reason);
    EXPECT_EQ(missing,
              (std::vector<std::pair<int, MissingReason>>{{3, MissingReason::OutsideSeries},
                                                          {18, MissingReason::NoExamination},
                                                          {24, MissingReason::NotJoined},
                                                          {60, MissingReason::OutsideSeries}}));
    const SeriesQuality& headX = seriesNamed(hip, "head X");
    // Head X has no flags set, so its baseline stays at radiograph 1 and the gaps of cup Y do not
    // spill over into it.
    EXPECT_EQ(headX.baseline, 1);
    EXPECT_TRUE(headX.excluded.empty());
    EXPECT_TRUE(headX.disconnectedAfter.empty());
    // Days 365 and 730 hit follow-ups 12 and 24 exactly, so an unbroken series misses nothing.
    EXPECT_TRUE(hipQuality(fiveRadiographs(), {12, 24}).series.front().missing.empty());
}

struct DateCase {
    DateNumber date;
    DateNumber runDate;
    // Empty when the date is plausible and no finding is expected.
    std::optional<DateProblem> problem;
};

class ImplausibleDates : public testing::TestWithParam<DateCase> {};

TEST_P(ImplausibleDates, JudgedOnTheCalendarTheEarliestYearAndTheRunDate) {
    const DateCase& c = GetParam();
    HipQuality hip;
    // The first date is plausible in each case, so a finding must name radiograph 2. This also
    // pins the numbering from 1.
    hip.dates = {20000101, c.date};
    const std::vector<ImplausibleDate> found = implausibleDates(hip, c.runDate);
    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_EQ(found.size(), c.problem ? 1u : 0u);
    if (!c.problem) return;
    EXPECT_EQ(found.front().radiograph, 2);
    EXPECT_EQ(found.front().date, c.date);
    EXPECT_EQ(found.front().problem, *c.problem);
}

// Both limits are inclusive: 1950-01-01 and the run date itself pass, and the day before or after
// fails. February 29 passes in 2024 but not in 2023, nor in 1900, since a year divisible by 100 is
// a leap year only when it is also divisible by 400. Day 00 and April 31 are no calendar days
// either.
INSTANTIATE_TEST_SUITE_P(
    Edges, ImplausibleDates,
    testing::Values(DateCase{19500101, 20261225, std::nullopt},
                    DateCase{19491231, 20261225, DateProblem::BeforeEarliest},
                    DateCase{19240307, 20261225, DateProblem::BeforeEarliest},  // "240307"
                    DateCase{20261225, 20261225, std::nullopt},
                    DateCase{20261226, 20261225, DateProblem::AfterRunDate},
                    DateCase{20261226, 0, std::nullopt},  // no run date: nothing is later
                    DateCase{20240229, 20261225, std::nullopt},
                    DateCase{20230229, 20261225, DateProblem::NoCalendarDay},
                    DateCase{19000229, 20261225, DateProblem::NoCalendarDay},  // no leap year
                    DateCase{20240400, 20261225, DateProblem::NoCalendarDay},
                    DateCase{20240431, 20261225, DateProblem::NoCalendarDay}));

TEST(HipQuality, ASpanOverFortyYearsIsImplausible) {
    HipQuality hip;
    // The limit is 40 years of 365 days, 14600 days, and is itself still plausible. One day more,
    // 14601, is not.
    hip.observationDays = 40 * 365;
    EXPECT_FALSE(implausibleSpan(hip));
    hip.observationDays = 40 * 365 + 1;
    EXPECT_TRUE(implausibleSpan(hip));
}

TEST(HipQuality, IsoDatesKeepTheirDigits) {
    EXPECT_EQ(isoDate(20240307), "2024-03-07");
    EXPECT_EQ(isoDate(dateNumber(1950, 1, 1)), "1950-01-01");
    // Formatting does not check the calendar, so an impossible date such as February 30 appears in
    // the report as it was read.
    EXPECT_EQ(isoDate(20230230), "2023-02-30");
}

// A study of the five-radiograph hip, one without findings, one without wear data and one
// with a date read as 1924 that stretches its observation over 40 years.
class HipQualityTables : public testing::Test {
protected:
    static ReportHip hip(const std::string& file, const Evaluation& data,
                         const std::vector<int>& followUps) {
        return reportHip(data, file, "G", SummaryThresholds{}, followUps);
    }
    StudyReport study() const {
        // Undoes the cup Y gaps: the missing flag goes back to 0, and a fresh SeriesAnalysis
        // clears the exclusion and the broken step together.
        Evaluation clean = fiveRadiographs();
        clean.file.cupY.missing[1] = 0;
        clean.analysis.cupY = SeriesAnalysis{};
        // No wear measured at all: every radiograph without a partner, every step disconnected.
        Evaluation noWear = clean;
        // The analysis flags and the missing flags below must agree for the table to say "all (not
        // measured)" for wear X and wear Y.
        for (SeriesAnalysis* wear : {&noWear.analysis.wearX, &noWear.analysis.wearY})
            for (int k = 1; k <= 5; ++k) wear->excluded[k] = wear->disconnected[k] = 1;
        for (MeasuredSeries* wear : {&noWear.file.wearX, &noWear.file.wearY})
            for (int k = 1; k <= 5; ++k) wear->missing[k] = 1;
        // The date and the observation time are altered separately, which gives one finding for
        // the date and another for the span. With the last radiograph at day 35000, follow-up 60
        // at day 1825 falls inside the series but has no radiograph near it, so its reason differs
        // from that of the other hips.
        Evaluation early = clean;
        early.file.dateExact[1] = 19240307;
        early.file.timeDays[5] = 35000;
        std::vector<ReportInput> inputs;
        ReportOptions options;
        options.followUpMonths = {12, 24, 60};
        options.runDate = 20261225;
        // The first entry spells out std::pair to fix the element type, which the braced entries
        // after it then take.
        for (const auto& [file, data] : {std::pair{"gaps.dat", fiveRadiographs()},
                                         {"clean.dat", clean},
                                         {"no-wear.dat", noWear},
                                         {"early.dat", early}})
            inputs.push_back(analysedReportInput(hip(file, data, options.followUpMonths)));
        return buildStudyReport(std::move(inputs), options);
    }
    // GoogleTest builds a new fixture object for each test, so a test may change its report
    // without affecting another.
    StudyReport report = study();
};

// Series are grouped by equal findings, so gaps.dat takes two rows: seven series agree and cup Y
// differs. When the eight series agree, their names give way to "all series". The wear series of
// no-wear.dat have no baseline, hence "none" and an empty date.
TEST_F(HipQualityTables, SeriesWithEqualFindingsShareARowAndACleanHipStatesItsBaseline) {
    const ReportTable table = hipQualityTable(report);
    using Row = std::vector<std::string>;
    const std::string others = "head X, head Y, cup X, wear X, wear Y, inclination, anteversion";
    const std::vector<Row> expected = {
        {"gaps.dat", "G", others, "1", "2019-01-15", "", "", "60: outside the series"},
        {"gaps.dat", "G", "cup Y", "2", "2019-07-16", "1 (not measured: 1)", "3\u20134",
         "24: not joined to the baseline; 60: outside the series"},
        {"clean.dat", "G", "all series", "1", "2019-01-15", "", "", "60: outside the series"},
        {"no-wear.dat", "G", "head X, head Y, cup X, cup Y, inclination, anteversion", "1",
         "2019-01-15", "", "", "60: outside the series"},
        {"no-wear.dat", "G", "wear X, wear Y", "none", "", "all (not measured)", "all",
         "all: outside the series"},
        {"early.dat", "G", "all series", "1", "1924-03-07", "", "",
         "60: no examination in the window"}};
    EXPECT_EQ(table.rows, expected);
    // A row must have as many cells as there are headers, or its values would stand under the
    // wrong columns.
    for (const Row& row : table.rows) EXPECT_EQ(row.size(), table.columnHeaders.size());
}

// The comma passed in is the decimal sign: 35000 days over 365 is 95.89 years, written as "95,9".
// One hip gives two rows, the first for its single date and the second for the range from first to
// last radiograph.
TEST_F(HipQualityTables, ImplausibleDatesAndSpansAreListedPerHip) {
    const auto table = implausibleDatesTable(report, ',');
    ASSERT_TRUE(table);
    const std::vector<std::vector<std::string>> expected = {
        {"early.dat", "G", "1", "1924-03-07", "before 1950-01-01"},
        {"early.dat", "G", "1\u20135", "1924-03-07 to 2022-01-14", "observed over 95,9 years"}};
    EXPECT_EQ(table->rows, expected);
    const DateFindings findings = dateFindings(report);
    EXPECT_EQ(findings.dates, 1);
    EXPECT_EQ(findings.hipsWithDates, 1);
    EXPECT_EQ(findings.longSpans, 1);
    // early.dat was added last and is the one hip with such findings. Without it there is no table
    // at all, rather than an empty one.
    report.hips.pop_back();
    EXPECT_FALSE(implausibleDatesTable(report, ','));
    EXPECT_FALSE(dateFindings(report).any());
}

}  // namespace
}  // namespace oskaplot
