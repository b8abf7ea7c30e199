/*
 * Checks the figure that cupSymbol computes for one cup: an opening line, a dome, a rim ellipse
 * and an axis, in plot coordinates with y upwards. Inclination turns the figure about its centre,
 * anteversion sets the width of the rim and the length of the axis, and the hip side mirrors it.
 * Expected points come from angles whose sine and cosine are easy to work out by hand. The last
 * test feeds in angles with which a loop that steps through an arc might not end.
 */
#include "core/views/path/cup_symbol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace oskaplot {
namespace {

constexpr float kTolerance = 1e-5f;

CupSymbolScale scaleOf(float radius, bool leftHip) {
    return {radius, leftHip};
}

// Casting one operand makes each subtraction run in double, so the helper adds no single-precision
// rounding of its own.
double distance(PlotPoint a, PlotPoint b) {
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

// Distance of p from the line through a and b.
double offLine(PlotPoint p, PlotPoint a, PlotPoint b) {
    // The cross product of a-b and a-p, divided by the length of a-b, is the height of p over the
    // line. a and b must differ, or the division is 0/0.
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::abs(dx * (p.y - a.y) - dy * (p.x - a.x)) / std::hypot(dx, dy);
}

void expectNear(PlotPoint actual, PlotPoint expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

class CupSymbolInclinationTest : public testing::TestWithParam<float> {};

TEST_P(CupSymbolInclinationTest, DomeAndRimHaveTheirPointsAndCloseOnTheOpeningLine) {
    for (bool leftHip : {false, true}) {
        // The centre is off the origin and has unequal coordinates, so a forgotten offset or
        // swapped axes would show.
        const CupSymbol symbol = cupSymbol(GetParam(), 20.0f, {1, 2}, scaleOf(1, leftHip));
        // Index 0 is the start and 1 to 13 span the half turn, which puts the top of the dome at
        // index 7.
        ASSERT_EQ(symbol.dome.size(), 14u) << "start and 13 points";
        ASSERT_EQ(symbol.rim.size(), 26u) << "start and 25 points";
        EXPECT_EQ(symbol.dome.front(), symbol.opening.from);
        EXPECT_EQ(symbol.rim.front(), symbol.opening.from);
        expectNear(symbol.dome[1], symbol.opening.from);  // the first chord has no length
        expectNear(symbol.dome.back(), symbol.opening.to);
        expectNear(symbol.rim.back(), symbol.opening.from);  // the ellipse closes
        for (const PlotPoint& p : symbol.dome) EXPECT_NEAR(distance(p, {1, 2}), 1.0, kTolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Inclinations, CupSymbolInclinationTest,
                         testing::Values(-300.0f, -145.0f, -45.0f, 0.0f, 12.5f, 45.0f, 90.0f,
                                         180.0f, 299.0f));

TEST(CupSymbol, RightHipInclinationTiltsTheOpeningDownTowardsTheRight) {
    const float half = std::sqrt(0.5f);
    const CupSymbol symbol = cupSymbol(45.0f, 30.0f, {0, 0}, scaleOf(1, false));
    expectNear(symbol.opening.from, {half, -half});
    expectNear(symbol.opening.to, {-half, half});
    // The dome lies above the opening, its top on the cup's axis.
    expectNear(symbol.dome[7], {half, half});
    // Half the axis is the radius times the sine of the anteversion: 1 * sin 30 = 0.5, along the
    // direction of the dome's top.
    expectNear(symbol.axis.to, {0.5f * half, 0.5f * half});
    expectNear(symbol.axis.from, {-0.5f * half, -0.5f * half});
}

TEST(CupSymbol, LeftHipIsMirrored) {
    const float half = std::sqrt(0.5f);
    const CupSymbol symbol = cupSymbol(45.0f, 30.0f, {0, 0}, scaleOf(1, true));
    // Compared with the right hip the opening rises to the right, and the dome's top moves from
    // (half, half) to (-half, half).
    expectNear(symbol.opening.from, {half, half});
    expectNear(symbol.opening.to, {-half, -half});
    expectNear(symbol.dome[7], {-half, half});
}

TEST(CupSymbol, ZeroAnteversionCollapsesAxisAndRimOntoTheOpeningLine) {
    const CupSymbol symbol = cupSymbol(40.0f, 0.0f, {0.5f, -1}, scaleOf(2, false));
    EXPECT_NEAR(distance(symbol.axis.from, symbol.axis.to), 0.0, kTolerance);
    for (const PlotPoint& p : symbol.rim) {
        EXPECT_NEAR(offLine(p, symbol.opening.from, symbol.opening.to), 0.0, kTolerance);
        // Lying on the line is not enough: the flattened rim must also stay between the ends of
        // the opening.
        EXPECT_LE(distance(p, {0.5f, -1}), 2.0 + kTolerance);
    }
}

TEST(CupSymbol, RightAngleAnteversionMakesTheRimACircle) {
    const CupSymbol symbol = cupSymbol(40.0f, 90.0f, {0.5f, -1}, scaleOf(2, false));
    // The full axis is 2 * radius * sin 90 = 4.
    EXPECT_NEAR(distance(symbol.axis.from, symbol.axis.to), 4.0, kTolerance);
    for (const PlotPoint& p : symbol.rim) EXPECT_NEAR(distance(p, {0.5f, -1}), 2.0, kTolerance);
}

TEST(CupSymbol, RadiusFollowsTheInverseScale) {
    Evaluation data;
    data.settings.inverseScale = 0.5f;
    data.file.sideOfProsthesis = "right";
    const CupSymbol symbol = cupSymbol(0.0f, 90.0f, {0, 0}, cupSymbolScale(data));
    expectNear(symbol.opening.from, {0.5f, 0});
    expectNear(symbol.dome[7], {0, 0.5f});
    for (const PlotPoint& p : symbol.rim) EXPECT_NEAR(distance(p, {0, 0}), 0.5, kTolerance);
}

// Pi in single precision, whatever evaluation or window computes the symbol.
TEST(CupSymbol, ComputesWithPiInSinglePrecision) {
    EXPECT_EQ(kPi, std::numbers::pi_v<float>);
    EXPECT_EQ(kPi, 3.14159274f);
    EXPECT_EQ(kDegToRad, std::numbers::pi_v<float> / 180.0f);
}

TEST(CupSymbol, AbsurdAnglesStillEnd) {
    // At 1e30 a float no longer changes when a few degrees are added, so the dome needs a bound on
    // its points besides its end angle.
    const CupSymbol symbol = cupSymbol(1e30f, 1e30f, {0, 0}, scaleOf(1, false));
    EXPECT_LE(symbol.dome.size(), 65u);
    EXPECT_EQ(symbol.rim.size(), 26u);
    const CupSymbol nan =
        cupSymbol(std::numeric_limits<float>::quiet_NaN(), 10.0f, {0, 0}, scaleOf(1, false));
    // Comparisons with NaN are false; what remains of the dome is its start point.
    EXPECT_EQ(nan.dome.size(), 1u);
}

}  // namespace
}  // namespace oskaplot
