// The figures' content against the report's tables: the same n, means and intervals, as the
// tables print them; and the axes' round ticks.
#include "core/report/report_figure_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/report/report_tables.h"
#include "tests/core/report/small_cohort.h"

namespace oskaplot {
namespace {

// Picks the first table whose kind and measure both match; a measure of nullopt asks for a table
// that has none, such as the wear rate table. The requested table must exist, because the search
// result is dereferenced directly. The reference points into `tables`, so that vector has to
// outlive it.
const ReportTable& tableOf(const std::vector<ReportTable>& tables, ReportTableKind kind,
                           std::optional<ReportMeasure> measure) {
    return *std::find_if(tables.begin(), tables.end(), [&](const ReportTable& t) {
        return t.kind == kind && t.measure == measure;
    });
}

// These overloads give `near` one way to read a horizontal position, since labels keep it in `at`
// while points and intervals keep it in `x`.
double positionOf(const AxisLabel& label) {
    return label.at;
}
double positionOf(const FigurePoint& point) {
    return point.x;
}
double positionOf(const FigureInterval& bar) {
    return bar.x;
}

// The point of `points` at the group's place by follow-up `months` (within `within`), if any.
template <class Point>
const Point* near(const std::vector<Point>& points, double months, double within = 2) {
    // Takes the first element inside the tolerance, not the closest one, so `within` must stay
    // smaller than the distance to a neighbouring follow-up's mark. The comparison is strict: with
    // the default of 2, a mark exactly two months away does not match.
    const auto found = std::find_if(points.begin(), points.end(), [&](const Point& p) {
        return std::abs(positionOf(p) - months) < within;
    });
    // Null stands for "nothing drawn here", which the tests compare with an empty table cell.
    // Otherwise the pointer refers into the caller's vector and lasts only as long as its elements
    // do.
    return found == points.end() ? nullptr : &*found;
}

// The parameter is the decimal separator. Tables, figures and expected cells are all formatted
// with the same one, so text can be compared directly.
class CohortFigures : public testing::TestWithParam<char> {
protected:
    char separator() const { return GetParam(); }
    std::string cell(double value, int decimals) const {
        return fixedDecimals(value, decimals, separator());
    }

    // These members are initialised in the order they are declared, and each one reads from those
    // above it: the report needs the options, and the tables and figures need the report.
    // Reordering them would read members before they are built.
    ReportOptions options;
    StudyReport report = buildStudyReport(test::smallCohort(options), options);
    std::vector<ReportTable> tables = reportTables(report, separator());
    std::vector<ReportFigure> figures = reportFigures(report, "settings", separator());
};

TEST_P(CohortFigures, MeasureFiguresShowTheTablesNMeansAndIntervals) {
    for (const ReportFigure& figure : figures) {
        // The figure without a measure is the wear rate plot, which has a table of another layout
        // and a test of its own.
        if (!figure.measure) continue;
        SCOPED_TRACE(figure.caption.substr(0, 10));
        const ReportFigureContent content = figureContent(report, figure, separator());
        const ReportTable& table = tableOf(tables, ReportTableKind::FollowUps, figure.measure);
        ASSERT_EQ(content.groups.size(), report.groups.size());
        for (const std::vector<std::string>& row : table.rows) {
            // group, follow-up, n, mean, SD, CI lower, CI upper, ...
            const auto group = std::find_if(content.groups.begin(), content.groups.end(),
                                            [&](const FigureGroup& g) { return g.name == row[0]; });
            ASSERT_NE(group, content.groups.end());
            const double months = std::stod(row[1]);
            const AxisLabel* n = near(group->sampleSizes, months);
            ASSERT_NE(n, nullptr);
            EXPECT_EQ(n->text, row[2]);
            const FigurePoint* mean = near(group->means, months);
            // The mean is compared as printed text, so it must agree after rounding to the table's
            // decimals. A missing mean has to meet an empty cell, which catches a mark drawn
            // without a table value as well as a value without a mark.
            EXPECT_EQ(mean ? cell(mean->y, kMillimetreDecimals) : "", row[3]) << row[1];
            const FigureInterval* bar = near(group->intervals, months);
            EXPECT_EQ(bar ? cell(bar->interval.lower, kMillimetreDecimals) : "", row[5]);
            EXPECT_EQ(bar ? cell(bar->interval.upper, kMillimetreDecimals) : "", row[6]);
            // Every mean and interval lies within the value axis.
            for (const double y : {mean ? mean->y : 0.0, bar ? bar->interval.lower : 0.0,
                                   bar ? bar->interval.upper : 0.0}) {
                // An absent mean or interval bound stands in as 0 in this loop, so in that case
                // the check asks that the axis holds zero.
                EXPECT_GE(y, content.y.low);
                EXPECT_LE(y, content.y.high);
            }
        }
    }
}

// Relies on the wear rate figure being the last in the list and on its table having no measure.
// Groups, ticks and table rows are matched by index, so all three must keep the same order.
TEST_P(CohortFigures, TheWearRatePlotShowsTheTablesStatisticsAndEveryHip) {
    const ReportFigureContent content = figureContent(report, figures.back(), separator());
    const ReportTable& table = tableOf(tables, ReportTableKind::WearRate, std::nullopt);
    ASSERT_TRUE(content.groupAxis);
    ASSERT_EQ(content.groups.size(), table.rows.size());
    for (std::size_t g = 0; g < table.rows.size(); ++g) {
        const std::vector<std::string>& row = table.rows[g];  // group, n, mean, SD, lower, upper
        const FigureGroup& group = content.groups[g];
        EXPECT_EQ(content.x.ticks[g].text, row[0] + " (n = " + row[1] + ")");
        // The dots are counted against n: one for each hip that entered the group's statistics.
        EXPECT_EQ(std::to_string(group.hipDots.size()), row[1]);
        ASSERT_EQ(group.means.size(), 1u);
        EXPECT_EQ(cell(group.means[0].y, kWearRateDecimals), row[2]);
        EXPECT_EQ(group.intervals.empty() ? "" : cell(group.intervals[0].interval.lower, 3),
                  row[4]);
        EXPECT_EQ(group.intervals.empty() ? "" : cell(group.intervals[0].interval.upper, 3),
                  row[5]);
        // Group g is centred at g + 1 on the group axis, and its dots may spread up to half a unit
        // to either side. The first group's dots therefore lie from 0.5 to 1.5 and do not reach
        // into the second group's stretch from 1.5 to 2.5.
        for (const FigurePoint& dot : group.hipDots) EXPECT_NEAR(dot.x, g + 1.0, 0.5);
    }
    EXPECT_EQ(content.threshold, std::optional<double>(report.thresholds.wearRate));
    EXPECT_EQ(content.legend.back().mark, LegendMark::Threshold);
}

// The index 3 gives the cup X figure because two groups fit in one part, so there is one figure
// per measure; the title checks at the end confirm the choice.
TEST_P(CohortFigures, GroupsSitSideBySideAroundEachFollowUp) {
    const ReportFigureContent content = figureContent(report, figures[3], separator());  // cup X
    const FigureGroup &a = content.groups[0], &b = content.groups[1];
    ASSERT_EQ(a.sampleSizes.size(), report.followUpMonths.size());
    for (std::size_t f = 0; f < report.followUpMonths.size(); ++f) {
        const double months = report.followUpMonths[f];
        EXPECT_LT(a.sampleSizes[f].at, months);
        EXPECT_GT(b.sampleSizes[f].at, months);
        // Equal distances to either side mean that the pair is centred on the follow-up: if A
        // stood at 11.5 for month 12, B would have to stand at 12.5.
        EXPECT_DOUBLE_EQ(months - a.sampleSizes[f].at, b.sampleSizes[f].at - months);
    }
    // B has a mean at 6, 12 and 24 months only: one joined line of three.
    ASSERT_EQ(b.meanLines.size(), 1u);
    EXPECT_EQ(b.meanLines[0].size(), 3u);
    // Every run of every hip's curve, and one legend entry for them before the groups'.
    std::size_t runs = 0;
    // A hip's curve is a list of runs, and each run is drawn as a line of its own. The totals
    // agree as long as no run lies wholly outside the time axis or is cut into several pieces by
    // it.
    for (const ReportHip& hip : report.hips) runs += hip.curve(ReportMeasure::CupX).size();
    EXPECT_EQ(content.hipCurves.size(), runs);
    // Then the model's mean curves, where the models gave any.
    const bool modelled =
        !report.modelCurves[static_cast<std::size_t>(ReportMeasure::CupX)].empty();
    // Three entries are the hips' curves and the two groups; a fourth appears when the report
    // holds model curves for cup X. The size is asserted first because the lines below index into
    // the legend.
    ASSERT_EQ(content.legend.size(), modelled ? 4u : 3u);
    EXPECT_EQ(content.legend[0].text, "each hip");
    EXPECT_EQ(content.legend[1].text, "A: mean, 95 % CI");
    EXPECT_EQ(content.legend[2].style, 1u);
    EXPECT_EQ(content.x.title, "time since the first radiograph [months]");
    EXPECT_EQ(content.y.title, "cup X [mm]");
    EXPECT_EQ(content.title, "Figure 4.");
}

INSTANTIATE_TEST_SUITE_P(Separators, CohortFigures, testing::Values('.', ','));

// A study of `groups` groups of two hips each (g1/, g2/, ...), reported at `followUps`.
StudyReport manyGroups(std::size_t groups, const std::vector<int>& followUps) {
    ReportOptions options;
    options.followUpMonths = followUps;
    std::vector<ReportInput> inputs;
    // Group numbers start at 1 while indexes into the report's groups start at 0, so "g8" is group
    // 7 there. The hips of a group differ by one in their second field: for g = 3 they get 4 and
    // 5.
    for (std::size_t g = 1; g <= groups; ++g)
        for (int hip = 1; hip <= 2; ++hip)
            inputs.push_back(
                test::cohortInput({"g" + std::to_string(g) + "/" + std::to_string(hip) + ".dat",
                                   static_cast<double>(g + hip), 0.1, 4, 40, true},
                                  options));
    return buildStudyReport(std::move(inputs), options);
}

// `followUps` must ascend, because the test finds the gap between neighbours by subtracting the
// earlier from the later.
struct CrowdCase {
    const char* name;
    std::size_t groups;
    std::vector<int> followUps;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// the type. It makes a failing case show its name instead of a dump of its bytes.
void PrintTo(const CrowdCase& c, std::ostream* os) {
    *os << c.name;
}

class CrowdedFigures : public testing::TestWithParam<CrowdCase> {};

// Each group's mark, bar and n at a follow-up lie nearer that follow-up than any other, inside
// the axis, with the bars of neighbouring groups apart; a figure tells its groups apart.
TEST_P(CrowdedFigures, EveryMarkIsNearestItsOwnFollowUp) {
    const CrowdCase& c = GetParam();
    const StudyReport report = manyGroups(c.groups, c.followUps);
    for (const ReportFigure& figure : reportFigures(report, "settings", '.')) {
        if (!figure.measure) continue;
        const ReportFigureContent content = figureContent(report, figure, '.');
        SCOPED_TRACE(content.title);
        // Cases with more groups than one figure holds are split into parts, so `content.groups`
        // may be just a slice of the report's groups. The loops below count within the part, not
        // within the study.
        ASSERT_LE(content.groups.size(), kGroupsPerFigure);
        for (std::size_t g = 0; g < content.groups.size(); ++g) {
            const FigureGroup& group = content.groups[g];
            // The style is the index within the part and starts again at 0 in the next one, so a
            // part does not need more styles than kGroupsPerFigure.
            EXPECT_EQ(group.style, g);  // a colour and marker of its own
            ASSERT_EQ(group.sampleSizes.size(), c.followUps.size());
            for (std::size_t f = 0; f < c.followUps.size(); ++f) {
                const double at = group.sampleSizes[f].at;
                const double own = std::abs(at - c.followUps[f]);
                for (std::size_t other = 0; other < c.followUps.size(); ++other)
                    if (other != f) {
                        EXPECT_LT(own, std::abs(at - c.followUps[other])) << f;
                    }
                // Far nearer its follow-up than a neighbouring follow-up or the axis' end is.
                double room =
                    2 * std::min(c.followUps[f] - content.x.low, content.x.high - c.followUps[f]);
                // Room is the smallest of the gaps to the neighbouring follow-ups and twice the
                // distance to the nearer axis end. The end counts double because no other cluster
                // of marks shares that space. With follow-ups at 6, 12, 24 and 60, month 24 has
                // gaps of 12 and 36, so its room is at most 12. The first and last follow-ups lack
                // a neighbour on one side, hence the index checks.
                if (f > 0) room = std::min<double>(room, c.followUps[f] - c.followUps[f - 1]);
                if (f + 1 < c.followUps.size())
                    room = std::min<double>(room, c.followUps[f + 1] - c.followUps[f]);
                EXPECT_LE(own, kGroupSpreadShareOfGap * room + 1e-9) << f;
            }
            // Each bar inside the axis and apart from the bar of the group before it at the
            // same follow-up.
            for (std::size_t f = 0; f < c.followUps.size(); ++f) {
                // A bar must stand at the same position as the group's n, so the tolerance covers
                // rounding alone. A group without an interval at this follow-up has no bar and is
                // passed over.
                const FigureInterval* bar = near(group.intervals, group.sampleSizes[f].at, 1e-9);
                if (!bar) continue;
                EXPECT_GT(bar->capHalfWidth, 0);
                EXPECT_GT(bar->x - bar->capHalfWidth, content.x.low);
                EXPECT_LT(bar->x + bar->capHalfWidth, content.x.high);
                if (g == 0) continue;
                const FigureGroup& before = content.groups[g - 1];
                if (const FigureInterval* other =
                        near(before.intervals, before.sampleSizes[f].at, 1e-9)) {
                    // The difference is signed, so this checks the left-to-right order of the
                    // groups as well as the gap. Two bars with half widths of 0.2 need centres
                    // more than 0.4 apart; caps that merely touch fail.
                    EXPECT_GT(bar->x - other->x, bar->capHalfWidth + other->capHalfWidth) << f;
                }
            }
        }
    }
}

// The cases vary the crowding: eight and thirteen groups need several parts, a single follow-up
// has no neighbours to measure against, and 1, 2, 3, 6, 60 puts one-month gaps on the same axis as
// a gap of 54. Follow-ups 6 and 7 leave little room although the axis is long.
INSTANTIATE_TEST_SUITE_P(Cases, CrowdedFigures,
                         testing::Values(CrowdCase{"TwoGroups", 2, {6, 12, 24, 60}},
                                         CrowdCase{"SixGroups", 6, {6, 12, 24, 60}},
                                         CrowdCase{"EightGroupsCloseFollowUps", 8, {6, 12}},
                                         CrowdCase{"ThirteenGroupsMonthly", 13, {1, 2, 3}},
                                         CrowdCase{"SixGroupsOneFollowUp", 6, {12}},
                                         CrowdCase{"SixGroupsEarlyAndLate", 6, {1, 2, 3, 6, 60}},
                                         CrowdCase{"CloseFollowUpsOnALongAxis", 6, {6, 7}}));

// Thirteen groups: each figure in three parts of six, six and one group, numbered and captioned
// as parts, each group in one part, with the hips of its groups and axes shared by all parts.
TEST(FigureParts, ManyGroupsSplitIntoNumberedPartsOfOneAxisEach) {
    const StudyReport report = manyGroups(13, {6, 12, 24});
    const std::vector<ReportFigure> figures = reportFigures(report, "settings", '.');
    // One figure per measure plus the wear rate plot, each in three parts.
    ASSERT_EQ(figures.size(), 3 * (kReportMeasures.size() + 1));
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const ReportFigure& figure = figures[i];
        // The parts of a figure follow one another in the list. For i = 4, the number is 4 / 3 + 1
        // = 2, the part is 4 % 3 + 1 = 2, and the first group is 1 * 6 = 6.
        const int number = static_cast<int>(i / 3 + 1), part = static_cast<int>(i % 3 + 1);
        EXPECT_EQ(figure.number, number);
        EXPECT_EQ(figure.part, part);
        EXPECT_EQ(figure.parts, 3);
        EXPECT_EQ(figure.firstGroup, (i % 3) * kGroupsPerFigure);
        EXPECT_EQ(figure.groupCount, part < 3 ? kGroupsPerFigure : 1u);
        const std::string title =
            "Figure " + std::to_string(number) + " (part " + std::to_string(part) + " of 3).";
        // Calling `rfind` with position 0 tests for a prefix, since a match can start nowhere
        // else. The last part holds a single group and so uses the singular wording.
        EXPECT_EQ(figure.caption.rfind(title + (part < 3 ? " Groups " : " Group 13 of 13"), 0), 0u)
            << figure.caption;
        const ReportFigureContent content = figureContent(report, figure, '.');
        EXPECT_EQ(content.title, title);
        ASSERT_EQ(content.groups.size(), figure.groupCount);
        for (std::size_t g = 0; g < figure.groupCount; ++g)
            EXPECT_EQ(content.groups[g].name, report.groups[figure.firstGroup + g].name);
        // The first part of the same figure: i = 5 leads back to index 3. Its value axis must be
        // exactly equal, so that heights can be compared from one part to the next.
        const ReportFigure& first = figures[i - i % 3];
        EXPECT_EQ(content.y.low, first.y.low);
        EXPECT_EQ(content.y.high, first.y.high);
        if (figure.measure) {
            // The expected number covers the hips of this part's groups alone. A group stores
            // indexes into `report.hips`, not the hips themselves.
            std::size_t runs = 0;
            for (std::size_t g = figure.firstGroup; g < figure.firstGroup + figure.groupCount; ++g)
                for (const std::size_t h : report.groups[g].hips)
                    runs += report.hips[h].curve(*figure.measure).size();
            EXPECT_EQ(content.hipCurves.size(), runs);
        } else {
            ASSERT_EQ(content.x.ticks.size(), figure.groupCount);
            EXPECT_EQ(content.x.ticks.front().text.rfind(content.groups.front().name, 0), 0u);
        }
    }
}

// The boundary case: exactly kGroupsPerFigure groups still make one whole figure, and its caption
// must not contain the word "part" anywhere.
TEST(FigureParts, UpToTheDocumentedNumberOfGroupsAFigureIsWhole) {
    const StudyReport report = manyGroups(kGroupsPerFigure, {6, 12});
    const std::vector<ReportFigure> figures = reportFigures(report, "settings", '.');
    ASSERT_EQ(figures.size(), kReportMeasures.size() + 1);
    for (const ReportFigure& figure : figures) {
        EXPECT_EQ(figure.parts, 1);
        EXPECT_EQ(figure.groupCount, kGroupsPerFigure);
        EXPECT_EQ(figure.caption.find("part"), std::string::npos);
    }
}

// A hip of `group` with the same values at the follow-ups and the same curve for every measure.
ReportInput curveHip(const std::string& file, const std::string& group,
                     const std::vector<std::optional<float>>& atFollowUps,
                     const MeasureCurve& curve) {
    ReportHip hip;
    hip.summary.fileName = file;
    hip.group = group;
    // Each value goes into all three components of head and cup and into the wear magnitude, so
    // the measures share one set of numbers. The values are matched to follow-ups by position, so
    // the list needs one entry per follow-up, with nullopt for a missing one.
    for (const std::optional<float>& value : atFollowUps) {
        hip.summary.head.push_back({value, value, value});
        hip.summary.cup.push_back({value, value, value});
        hip.wearMagnitude.push_back(value);
    }
    for (MeasureCurve& measure : hip.curves) measure = curve;
    return analysedReportInput(std::move(hip));
}

// The value lists in `reportWith` have four entries to match these four follow-ups; changing one
// means changing the other.
const std::vector<int> kFollowUps = {6, 12, 24, 60};

// Two groups of two hips at 0.1 to 0.4 mm, and `wild` as the curve of one more hip in group B
// (its follow-up values as the others').
StudyReport reportWith(const MeasureCurve& wild) {
    // A MeasureCurve is a list of runs, and a run is a list of points given as months and value.
    // The outer braces here hold a single run of five points.
    const MeasureCurve tame = {{{0, 0}, {6, 0.1}, {12, 0.2}, {24, 0.3}, {60, 0.4}}};
    const std::vector<std::optional<float>> values = {0.1f, 0.2f, 0.3f, 0.4f};
    std::vector<ReportInput> inputs;
    inputs.push_back(curveHip("A/1.dat", "A", values, tame));
    inputs.push_back(curveHip("A/2.dat", "A", {0.12f, 0.21f, 0.33f, 0.41f}, tame));
    inputs.push_back(curveHip("B/1.dat", "B", {0.05f, 0.1f, 0.2f, 0.25f}, tame));
    // The hip with the `wild` curve goes in last, and the time axis test reads the last drawn
    // curve as this one. Its follow-up values are ordinary, so the curve can stretch an axis
    // without moving the group means.
    inputs.push_back(curveHip("B/2.dat", "B", values, wild));
    ReportOptions options;
    options.followUpMonths = kFollowUps;
    return buildStudyReport(std::move(inputs), options);
}

// A radiograph dated 1900 puts a hip's later radiographs some 1,400 months after its first: the
// time axis still spans the follow-ups and the last one's window, the curve is cut at the axis'
// end where it crosses it, and its values beyond count in no axis.
TEST(FigureAxes, TheTimeAxisSpansTheFollowUpsNotTheLongestHip) {
    const StudyReport report = reportWith({{{0, 0}, {1440, 9}, {1452, 12}}});
    const ReportFigure figure = reportFigures(report, "settings", '.').front();
    const ReportFigureContent content = figureContent(report, figure, '.');
    // The window reaches a percentage of the follow-up beyond it. If it were 10 percent, the last
    // window would end at 66 months, and the axis would have to end between 66 and 79.2.
    const double windowEnd = 60 + 60 * report.windowPercent / 100;
    EXPECT_GE(content.x.high, windowEnd);
    EXPECT_LE(content.x.high, 1.2 * windowEnd);
    EXPECT_EQ(content.x.low, 0);
    for (const CurveRun& run : content.hipCurves)
        for (const CurvePoint& point : run) {
            EXPECT_GE(point.months, content.x.low);
            EXPECT_LE(point.months, content.x.high);
            EXPECT_LE(point.value, content.y.high);
        }
    const CurveRun& cut = content.hipCurves.back();
    // What remains is the starting point and the crossing at the axis end; the points at 1440 and
    // 1452 months are gone.
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_DOUBLE_EQ(cut[1].months, content.x.high);
    // The crossing lies on the straight line from (0, 0) to (1440, 9). For an axis ending at 80
    // months, the value there would be 9 * 80 / 1440 = 0.5.
    EXPECT_NEAR(cut[1].value, 9 * content.x.high / 1440, 1e-12);
    EXPECT_LT(content.y.high, 9);  // the values beyond the axis count in none
}

struct RunCase {
    const char* name;
    CurveRun run;
    std::vector<CurveRun> within;  // of 0 to 10 months
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class RunsWithin : public testing::TestWithParam<RunCase> {};

TEST_P(RunsWithin, KeepThePartsInsideWithTheirCrossingsInterpolated) {
    // The bounds match the 0 to 10 months for which the expected parts are written. The sizes are
    // asserted before the points are compared, so a wrong number of parts stops the test before it
    // indexes past the end.
    const std::vector<CurveRun> parts = runsWithin(GetParam().run, 0, 10);
    ASSERT_EQ(parts.size(), GetParam().within.size());
    for (std::size_t p = 0; p < parts.size(); ++p) {
        ASSERT_EQ(parts[p].size(), GetParam().within[p].size()) << p;
        for (std::size_t i = 0; i < parts[p].size(); ++i) {
            EXPECT_DOUBLE_EQ(parts[p][i].months, GetParam().within[p][i].months);
            EXPECT_DOUBLE_EQ(parts[p][i].value, GetParam().within[p][i].value);
        }
    }
}

// In PastTheEnd, month 10 is 4 of the 20 months from (6, 1) to (26, 3), which gives 1 + 0.2 * 2 =
// 1.4. LeavesAndComesBack runs back in time from 12 to 9, crossing 10 after two thirds of the way
// at 2 + 2 * 2 / 3 = 10 / 3, and the excursion splits the run in two. A run that touches the limit
// in a single point leaves no line to draw and gives no part.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunsWithin,
    testing::Values(RunCase{"Inside", {{0, 0}, {5, 1}, {10, 2}}, {{{0, 0}, {5, 1}, {10, 2}}}},
                    RunCase{"PastTheEnd", {{0, 0}, {6, 1}, {26, 3}}, {{{0, 0}, {6, 1}, {10, 1.4}}}},
                    RunCase{"BeforeAndAfter", {{-10, -1}, {20, 2}}, {{{0, 0}, {10, 1}}}},
                    RunCase{"WhollyAfter", {{12, 1}, {24, 2}}, {}},
                    RunCase{"TouchesTheEndOnly", {{10, 1}, {12, 2}}, {}},
                    RunCase{"LeavesAndComesBack",
                            {{8, 0}, {12, 2}, {9, 4}},
                            {{{8, 0}, {10, 1}}, {{10, 10.0 / 3}, {9, 4}}}}));

// Where the hips' curves span far more than the means, the means get a panel of their own, whose
// axis holds every mean and interval; where they do not, none.
TEST(MeansPanel, WhereTheHipsWouldHideTheMeansTheyGetAnAxisOfTheirOwn) {
    const StudyReport tame = reportWith({{{0, 0}, {24, 0.6}, {60, 0.8}}});
    for (const ReportFigure& figure : reportFigures(tame, "settings", '.'))
        EXPECT_FALSE(figure.meansY) << figure.caption.substr(0, 10);

    // One hip swings between -6 and 5 mm while the group means stay between 0.075 and 0.405 mm, so
    // on a shared axis the means would be nearly flat.
    const StudyReport wild = reportWith({{{0, 0}, {6, 4}, {24, -6}, {60, 5}}});
    const ReportFigure figure = reportFigures(wild, "settings", '.').front();
    const ReportFigureContent content = figureContent(wild, figure, '.');
    ASSERT_TRUE(content.meansY);
    EXPECT_EQ(content.meansY->title, "mean [mm]");
    // The panel is worth having only when its axis spans less than kMeansPanelShare of the hips'
    // axis.
    EXPECT_LT(content.meansY->high - content.meansY->low,
              kMeansPanelShare * (content.y.high - content.y.low));
    EXPECT_LE(content.meansY->low, 0);
    for (const FigureGroup& group : content.groups) {
        for (const FigurePoint& mean : group.means) {
            EXPECT_GE(mean.y, content.meansY->low);
            EXPECT_LE(mean.y, content.meansY->high);
        }
        for (const FigureInterval& bar : group.intervals) {
            EXPECT_GE(bar.interval.lower, content.meansY->low);
            EXPECT_LE(bar.interval.upper, content.meansY->high);
        }
    }
}

// A model's mean curve per group with its band: drawn for the groups of the figure's part, cut
// at the time axis' end, the band in runs where the model gives one, and counted in both value
// axes; a legend entry for it once.
TEST(ModelCurves, EachGroupsModelLiesWithinTheAxesWithItsBandInRuns) {
    StudyReport report = reportWith({{{0, 0}, {60, 0.5}}});
    // The first field is the group's index in the report, so this model belongs to group B and
    // group A must stay without one.
    GroupModelCurve model{1, {}};
    // The mean rises by 0.01 mm a month, and the band runs from 0.9 below it to 0.2 above. The
    // points go on to 120 months so that the time axis has something to cut.
    for (const double months : {0.0, 30.0, 60.0, 90.0, 120.0})
        model.points.push_back(
            {months, months / 100, ConfidenceInterval{months / 100 - 0.9, months / 100 + 0.2}});
    model.points[2].band.reset();  // no interval at 60 months
    report.modelCurves[static_cast<std::size_t>(ReportMeasure::CupY)] = {model};
    // The figures are made after the model is put into the report, because they carry value axes
    // that have to take the band into account.
    const std::vector<ReportFigure> figures = reportFigures(report, "settings", '.');

    const ReportFigureContent cupY = figureContent(report, figures[4], '.');
    ASSERT_EQ(cupY.y.title, "cup Y [mm]");
    EXPECT_FALSE(cupY.groups[0].model);
    ASSERT_TRUE(cupY.groups[1].model);
    const FigureModelCurve& curve = *cupY.groups[1].model;
    ASSERT_EQ(curve.mean.size(), 1u);
    EXPECT_DOUBLE_EQ(curve.mean[0].front().x, 0);
    EXPECT_DOUBLE_EQ(curve.mean[0].back().x, cupY.x.high);
    // The last point is interpolated at the axis end: at 80 months it would be 0.8.
    EXPECT_NEAR(curve.mean[0].back().y, cupY.x.high / 100, 1e-12);
    ASSERT_EQ(curve.bands.size(), 1u);  // 0 and 30 months; 90 alone makes no band
    EXPECT_EQ(curve.bands[0].size(), 2u);
    EXPECT_DOUBLE_EQ(curve.bands[0][1].lower, 0.3 - 0.9);
    // The band is lowest at month 0, where it starts at 0 - 0.9, so the value axis must reach at
    // least that far down.
    EXPECT_LE(cupY.y.low, -0.9);
    const auto entries =
        std::count_if(cupY.legend.begin(), cupY.legend.end(),
                      [](const LegendEntry& e) { return e.mark == LegendMark::ModelCurve; });
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(cupY.legend.back().text, "model mean (95 % band)");

    const ReportFigureContent cupX = figureContent(report, figures[3], '.');
    EXPECT_FALSE(cupX.groups[1].model);
    EXPECT_NE(cupX.legend.back().mark, LegendMark::ModelCurve);
}

TEST(ModelCurves, AGroupsModelIsDrawnInThePartThatShowsTheGroup) {
    StudyReport report = manyGroups(8, {6, 12});
    // Group index 7 is the eighth group. The first part takes indexes 0 to 5 and the second takes
    // 6 and 7, so the model must turn up at position 7 - 6 = 1 of the second part.
    GroupModelCurve model{7,
                          {{0, 0, ConfidenceInterval{-1, 1}}, {12, 1, ConfidenceInterval{0, 2}}}};
    // Slot 0 is the first measure, whose two parts are the first two figures in the list.
    report.modelCurves[0] = {model};
    const std::vector<ReportFigure> figures = reportFigures(report, "settings", '.');
    ASSERT_EQ(figures[1].part, 2);
    const ReportFigureContent first = figureContent(report, figures[0], '.');
    const ReportFigureContent second = figureContent(report, figures[1], '.');
    for (const FigureGroup& group : first.groups) EXPECT_FALSE(group.model);
    ASSERT_TRUE(second.groups[1].model);
    EXPECT_EQ(second.groups[1].name, report.groups[7].name);
    EXPECT_EQ(first.y.low, second.y.low);  // the band widens both parts' axis
    EXPECT_LE(first.y.low, -1);
}

// `ticks` is the complete list of expected labels, written with the case's separator, so it fixes
// the step, the decimals and both ends of the axis.
struct AxisCase {
    const char* name;
    std::vector<double> values;
    char separator;
    std::vector<std::string> ticks;
};

void PrintTo(const AxisCase& c, std::ostream* os) {
    *os << c.name;
}

class ValueAxes : public testing::TestWithParam<AxisCase> {};

TEST_P(ValueAxes, HoldEveryValueOnRoundTicks) {
    ValueExtent extent;
    for (const double v : GetParam().values) extent.include(v);
    const FigureAxis axis = valueAxis("t", extent, GetParam().separator);
    std::vector<std::string> labels;
    for (const AxisLabel& tick : axis.ticks) labels.push_back(tick.text);
    EXPECT_EQ(labels, GetParam().ticks);
    // The axis begins and ends on a tick, so its limits are round numbers as well.
    EXPECT_DOUBLE_EQ(axis.ticks.front().at, axis.low);
    EXPECT_DOUBLE_EQ(axis.ticks.back().at, axis.high);
    // NaN and infinity are fed into the extent like the other values but cannot lie on an axis, so
    // they are exempt from this check.
    for (const double v : GetParam().values)
        if (std::isfinite(v)) {
            EXPECT_TRUE(axis.low <= v && v <= axis.high) << v;
        }
}

// The step decides the decimals: steps of 20 or 1 print none, steps of 0.5 or 0.1 print one on all
// labels. A largest value that falls on a tick still gets one more above it, so 0.2 ends at 0.3, 2
// ends at 3, and the range from -0.9 to 0 ends at 0.5. A smallest value of 0 gets no extra tick
// below. A lone 0 still yields an axis with some length, from 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueAxes,
    testing::Values(AxisCase{"Months", {0, 6, 60, 61.5}, '.', {"0", "20", "40", "60", "80"}},
                    AxisCase{"Millimetres", {0, 1.4}, '.', {"0.0", "0.5", "1.0", "1.5"}},
                    AxisCase{"BelowZero", {-0.9, 0}, ',', {"-1,0", "-0,5", "0,0", "0,5"}},
                    AxisCase{"SmallRates", {0, 0.021, 0.2}, '.', {"0.0", "0.1", "0.2", "0.3"}},
                    AxisCase{"OneValue", {0}, '.', {"0.0", "0.5", "1.0"}},
                    AxisCase{
                        "NotFiniteIsLeftOut", {0, 2, NAN, INFINITY}, '.', {"0", "1", "2", "3"}}));

}  // namespace
}  // namespace oskaplot
