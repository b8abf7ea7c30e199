// The annotated figures' axes: round ticks inside the range shown, months on the time axes, the
// scale bar's length.
#include "core/views/annotation/axis_ticks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace oskaplot {
namespace {

std::vector<std::string> labelsOf(const std::vector<AxisTick>& ticks) {
    std::vector<std::string> labels;
    for (const AxisTick& tick : ticks) labels.push_back(tick.label);
    return labels;
}

struct ValueCase {
    const char* name;
    double from, to;
    char separator;
    int sign;
    std::vector<std::string> labels;
};

class ValueTicks : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueTicks, RoundStepsInsideTheRange) {
    const ValueCase& c = GetParam();
    const std::vector<AxisTick> ticks = valueTicks(c.from, c.to, 6, c.separator, c.sign);
    EXPECT_EQ(labelsOf(ticks), c.labels);
    for (const AxisTick& tick : ticks) {
        EXPECT_GE(tick.at, std::min(c.from, c.to) - 1e-9);
        EXPECT_LE(tick.at, std::max(c.from, c.to) + 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueTicks,
    ::testing::Values(
        // The graphs at scale 1: +-5 mm, on their whole-millimetre grid lines.
        ValueCase{"graph", 5, -5, '.', 1, {"-4", "-2", "0", "2", "4"}},
        ValueCase{"comparability", 15, -15, '.', 1, {"-15", "-10", "-5", "0", "5", "10", "15"}},
        // Scale 4: a quarter millimetre, decimals as the step needs, in the regional separator.
        ValueCase{"fine, German", 1.25, -1.25, ',', 1, {"-1,0", "-0,5", "0,0", "0,5", "1,0"}},
        // The path plot of a right hip shows each X at its negative: labelled as measured.
        ValueCase{"mirrored", -3, 3, '.', -1, {"3", "2", "1", "0", "-1", "-2", "-3"}},
        ValueCase{"off centre", 0.5, 6.5, '.', 1, {"1", "2", "3", "4", "5", "6"}},
        ValueCase{"empty", 2, 2, '.', 1, {}}, ValueCase{"not finite", 0, INFINITY, '.', 1, {}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(MonthTicks, WholeMonthsFromTheFirstRadiograph) {
    // Six years and two months: yearly ticks, at 365 / 12 days a month.
    const std::vector<AxisTick> ticks = monthTicks(0, 74 * 365.0 / 12, 0, 6);
    EXPECT_EQ(labelsOf(ticks), (std::vector<std::string>{"0", "24", "48", "72"}));
    EXPECT_DOUBLE_EQ(ticks[1].at, 730);
}

TEST(MonthTicks, ShortSeriesGetFinerSteps) {
    EXPECT_EQ(labelsOf(monthTicks(0, 5 * 365.0 / 12, 0, 6)),
              (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(labelsOf(monthTicks(0, 18 * 365.0 / 12, 0, 6)),
              (std::vector<std::string>{"0", "3", "6", "9", "12", "15", "18"}));
}

TEST(MonthTicks, CountFromTheOriginAndStayInside) {
    // A range that starts after the origin (a plot's first time not at day 0).
    const std::vector<AxisTick> ticks = monthTicks(100, 100 + 30 * 365.0 / 12, 100, 6);
    EXPECT_EQ(labelsOf(ticks), (std::vector<std::string>{"0", "6", "12", "18", "24", "30"}));
    EXPECT_DOUBLE_EQ(ticks.front().at, 100);
    EXPECT_TRUE(monthTicks(5, 5, 0, 6).empty());
}

TEST(MonthTicks, LongSeriesInWholeYearsMultiples) {
    const std::vector<AxisTick> ticks = monthTicks(0, 40 * 365.0, 0, 6);
    ASSERT_FALSE(ticks.empty());
    EXPECT_LE(ticks.size(), 7u);
    EXPECT_EQ(std::stoi(ticks[1].label) % 12, 0);
}

TEST(ScaleBar, RoundLengthAtMostTheShare) {
    EXPECT_DOUBLE_EQ(scaleBarLength(6, 0.25), 1);
    EXPECT_DOUBLE_EQ(scaleBarLength(-6, 0.25), 1);  // a mirrored axis
    EXPECT_DOUBLE_EQ(scaleBarLength(24, 0.25), 5);
    EXPECT_DOUBLE_EQ(scaleBarLength(1.5, 0.25), 0.2);
    EXPECT_DOUBLE_EQ(scaleBarLength(0, 0.25), 0);
}

}  // namespace
}  // namespace oskaplot
