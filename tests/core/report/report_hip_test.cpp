#include "core/report/report_hip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace oskaplot {
namespace {

// Five radiographs a year apart; series values and their disconnected flags given directly.
class HipCurves : public testing::Test {
protected:
    Evaluation data;
    void SetUp() override {
        data.file.radiographCount = 5;
        for (int k = 1; k <= 5; ++k) data.file.timeDays[k] = static_cast<float>(365 * (k - 1));
    }
    static void setSeries(SeriesAnalysis& s, const std::vector<float>& values,
                          const std::vector<int16_t>& flags) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            s.value[static_cast<int>(i) + 1] = values[i];
            s.disconnected[static_cast<int>(i) + 1] = flags[i];
        }
    }
    // The radiographs of each run, by their months.
    static std::vector<std::vector<double>> monthsOf(const MeasureCurve& curve) {
        std::vector<std::vector<double>> runs;
        for (const CurveRun& run : curve) {
            runs.emplace_back();
            for (const CurvePoint& p : run) runs.back().push_back(std::round(p.months * 1e6) / 1e6);
        }
        return runs;
    }
};

using Runs = std::vector<std::vector<double>>;

// The curve runs from the baseline to the first disconnected step: what follows is not joined
// to the baseline.
TEST_F(HipCurves, RunsEndAtTheFirstDisconnectedStepAndValuesAreRelativeToTheBaseline) {
    setSeries(data.analysis.headX, {1, 2, 3, 4, 5}, {0, 1, 0, 0, 1});
    const MeasureCurve curve = measureCurve(data, ReportMeasure::HeadX);
    EXPECT_EQ(monthsOf(curve), (Runs{{0, 12}}));
    EXPECT_DOUBLE_EQ(curve[0][0].value, 0);
    EXPECT_DOUBLE_EQ(curve[0][1].value, 1);
    // The first radiograph has no comparable partner: the second is the baseline.
    setSeries(data.analysis.headX, {1, 2, 3, 4, 5}, {0, 0, 1, 0, 1});
    data.analysis.headX.excluded[1] = 1;
    const MeasureCurve later = measureCurve(data, ReportMeasure::HeadX);
    EXPECT_EQ(monthsOf(later), (Runs{{12, 24}}));
    EXPECT_DOUBLE_EQ(later[0][1].value, 1);  // 3 - 2
}

// A total needs both series drawn and joined: X breaks after radiograph 2, Y after 3.
TEST_F(HipCurves, TotalBreaksWhereEitherSeriesBreaks) {
    setSeries(data.analysis.cupX, {0, 3, 3, 3, 6}, {0, 1, 0, 0, 1});
    setSeries(data.analysis.cupY, {0, 4, 4, 8, 8}, {0, 0, 1, 0, 1});
    const MeasureCurve curve = measureCurve(data, ReportMeasure::CupTotal);
    EXPECT_EQ(monthsOf(curve), (Runs{{0, 12}}));
    EXPECT_DOUBLE_EQ(curve[0][1].value, 5);  // 3, 4
    EXPECT_EQ(monthsOf(measureCurve(data, ReportMeasure::CupY)), (Runs{{0, 12, 24}}));
}

TEST_F(HipCurves, RadiographOnNoLineIsInNoRun) {
    setSeries(data.analysis.headY, {0, 1, 2, 3, 4},
              {1, 1, 0, 1, 1});  // 1 and 2 cut off on both sides, without comparable partners
    data.analysis.headY.excluded[1] = data.analysis.headY.excluded[2] = 1;
    EXPECT_EQ(monthsOf(measureCurve(data, ReportMeasure::HeadY)), (Runs{{24, 36}}));
    setSeries(data.analysis.headY, {0, 1, 2, 3, 4}, {1, 1, 1, 1, 1});
    EXPECT_TRUE(measureCurve(data, ReportMeasure::HeadY).empty());
}

// The points the growth model takes: after the baseline, joined to it, with a comparable
// partner; a total needs both series so.
struct MeasuredPointsCase {
    const char* name;
    std::vector<int16_t> disconnected;  // of cup X
    std::vector<int> excluded;          // radiographs of cup X without a partner
    std::vector<int> excludedY;         // the same for cup Y
    std::vector<double> cupXMonths, cupTotalMonths;
};

class MeasuredPoints : public HipCurves, public testing::WithParamInterface<MeasuredPointsCase> {};

TEST_P(MeasuredPoints, AfterTheBaselineJoinedAndWithAPartner) {
    const MeasuredPointsCase& c = GetParam();
    setSeries(data.analysis.cupX, {0, 3, 3, 3, 6}, c.disconnected);
    setSeries(data.analysis.cupY, {0, 4, 4, 8, 8}, {0, 0, 0, 0, 1});
    for (const int k : c.excluded) data.analysis.cupX.excluded[k] = 1;
    for (const int k : c.excludedY) data.analysis.cupY.excluded[k] = 1;
    const auto monthsOfPoints = [this](ReportMeasure measure) {
        std::vector<double> months;
        for (const CurvePoint& p : measuredPoints(data, measure))
            months.push_back(std::round(p.months * 1e6) / 1e6);
        return months;
    };
    EXPECT_EQ(monthsOfPoints(ReportMeasure::CupX), c.cupXMonths);
    EXPECT_EQ(monthsOfPoints(ReportMeasure::CupTotal), c.cupTotalMonths);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeasuredPoints,
    testing::Values(
        MeasuredPointsCase{
            "AllJoined", {0, 0, 0, 0, 1}, {}, {}, {12, 24, 36, 48}, {12, 24, 36, 48}},
        MeasuredPointsCase{
            "LaterBaselineAndOneWithoutPartner", {0, 0, 0, 0, 1}, {1, 3}, {}, {36, 48}, {36, 48}},
        MeasuredPointsCase{"DisconnectedStep", {0, 0, 1, 0, 1}, {}, {}, {12, 24}, {12, 24}},
        MeasuredPointsCase{
            "TotalAfterBothBaselines", {0, 0, 0, 0, 1}, {}, {1, 2}, {12, 24, 36, 48}, {36, 48}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HipCurves, MeasuredPointsAreRelativeToTheBaselines) {
    setSeries(data.analysis.cupX, {1, 4, 4, 4, 7}, {0, 0, 0, 0, 1});
    setSeries(data.analysis.cupY, {2, 2, 6, 6, 10}, {0, 0, 0, 0, 1});
    data.analysis.cupY.excluded[1] = 1;  // cup Y's baseline is radiograph 2
    const std::vector<CurvePoint> total = measuredPoints(data, ReportMeasure::CupTotal);
    ASSERT_EQ(total.size(), 3u);
    EXPECT_DOUBLE_EQ(total[0].value, 5);   // 3, 4
    EXPECT_DOUBLE_EQ(total[2].value, 10);  // 6, 8
}

// The wear magnitude is the length of the wear vector since the baseline, at the follow-ups as
// on the curve.
TEST_F(HipCurves, WearMagnitudeAtFollowUpsAndOnTheCurve) {
    setSeries(data.analysis.wearX, {0.1f, 0.4f, 0.7f, 1, 1.3f}, {0, 0, 0, 0, 1});
    setSeries(data.analysis.wearY, {0.2f, 0.6f, 1, 1.4f, 1.8f}, {0, 0, 1, 0, 1});
    const ReportHip hip = reportHip(data, "P.dat", "A", SummaryThresholds{}, {12, 24, 36, 60});
    ASSERT_EQ(hip.wearMagnitude.size(), 4u);
    EXPECT_NEAR(*hip.wearMagnitude[0], std::hypot(0.3, 0.4), 1e-6);
    EXPECT_NEAR(*hip.wearMagnitude[1], std::hypot(0.6, 0.8), 1e-6);
    EXPECT_FALSE(hip.wearMagnitude[2].has_value());  // Y is cut from 24 to 36 months
    EXPECT_FALSE(hip.wearMagnitude[3].has_value());  // 48 months is in its window, but cut too
    EXPECT_EQ(hip.valueAt(ReportMeasure::WearMagnitude, 1), hip.wearMagnitude[1]);
    const MeasureCurve& curve = hip.curve(ReportMeasure::WearMagnitude);
    EXPECT_EQ(monthsOf(curve), (Runs{{0, 12, 24}}));
    EXPECT_NEAR(curve[0][2].value, 1.0, 1e-6);
    EXPECT_EQ(hip.summary.head.size(), 4u);  // the summary at the same follow-ups
}

// The cup angles are reported as their change since their own baseline, in degrees, with the
// missing reasons of the migration: inclination has its baseline at radiograph 2 and is joined
// throughout; anteversion is cut between 24 and 36 months.
TEST_F(HipCurves, AngleChangesAtFollowUpsRelativeToTheirOwnBaselines) {
    setSeries(data.analysis.inclination, {40, 42, 43.5f, 41, 44}, {0, 0, 0, 0, 1});
    data.analysis.inclination.excluded[1] = 1;
    setSeries(data.analysis.anteversion, {15, 16, 14, 20, 21}, {0, 0, 1, 0, 1});
    const ReportHip hip = reportHip(data, "P.dat", "A", SummaryThresholds{}, {12, 24, 36, 48});
    const auto values = [&hip](ReportMeasure measure) {
        std::vector<std::optional<float>> v;
        for (std::size_t f = 0; f < 4; ++f) v.push_back(hip.valueAt(measure, f));
        return v;
    };
    using Values = std::vector<std::optional<float>>;
    EXPECT_EQ(values(ReportMeasure::InclinationChange), (Values{0, 1.5f, -1, 2}));
    EXPECT_EQ(values(ReportMeasure::AnteversionChange), (Values{1, -1, {}, {}}));
    EXPECT_EQ(hip.anteversionChange[2].reason, MissingReason::NotJoined);
    EXPECT_EQ(monthsOf(hip.curve(ReportMeasure::InclinationChange)), (Runs{{12, 24, 36, 48}}));
    EXPECT_DOUBLE_EQ(hip.curve(ReportMeasure::InclinationChange)[0][3].value, 2);
    EXPECT_EQ(monthsOf(hip.curve(ReportMeasure::AnteversionChange)), (Runs{{0, 12, 24}}));
    EXPECT_EQ(measureUnit(ReportMeasure::InclinationChange), "\u00b0");
    EXPECT_EQ(measureUnit(ReportMeasure::CupY), "mm");
}

TEST(ReportMeasures, NamesInTheOrderOfTheTables) {
    std::vector<std::string> names;
    for (const ReportMeasure m : kReportMeasures) names.push_back(measureName(m));
    EXPECT_EQ(names, (std::vector<std::string>{"head X", "head Y", "head total", "cup X", "cup Y",
                                               "cup total", "wear magnitude", "inclination change",
                                               "anteversion change"}));
    for (std::size_t i = 0; i < kReportMeasures.size(); ++i)
        EXPECT_EQ(static_cast<std::size_t>(kReportMeasures[i]), i);  // the index of curves
}

}  // namespace
}  // namespace oskaplot
