/*
 * Chooses round positions for axis ticks and a round length for a scale bar. roundTickStep
 * supplies the step for valueTicks and, on long spans, a count of years for monthTicks. Small
 * tolerances of 1e-9 keep a tick or step that rounding error would push just past a limit. Spans
 * that are zero or not finite give no ticks and a zero length.
 */
#include "core/views/annotation/axis_ticks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/report/report_tables.h"

namespace oskaplot {

namespace {

constexpr double kDaysPerMonth = 365.0 / 12.0;
// Far more ticks than any picture holds: a range this fine has no useful ticks.
constexpr double kMostTicks = 1000;

// A step of 0.05 has -log10 = 1.3 and gets 2 decimals; the tolerance keeps 0.1 at 1.
int decimalsOf(double step) {
    return step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
}

}  // namespace

double roundTickStep(double span, int targetCount) {
    const double raw = std::abs(span) / std::max(targetCount, 1);
    if (!std::isfinite(raw) || raw <= 0) return 0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    // Takes the smallest of 1, 2, 5 or 10 times the magnitude that is not below raw: span 1.8 for
    // 5 ticks gives raw 0.36, magnitude 0.1 and step 0.5.
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * magnitude >= raw * (1 - 1e-9)) return factor * magnitude;
    return 10 * magnitude;
}

std::vector<AxisTick> valueTicks(double from, double to, int targetCount, char decimalSeparator,
                                 int labelSign) {
    const double low = std::min(from, to), high = std::max(from, to);
    const double step = roundTickStep(high - low, targetCount);
    if (step <= 0 || (high - low) / step > kMostTicks) return {};
    const double first = std::ceil(low / step - 1e-9), last = std::floor(high / step + 1e-9);
    const int decimals = decimalsOf(step);
    std::vector<AxisTick> ticks;
    // Each position is i × step, so rounding errors do not add up along the axis. From -0.3 to 1.5
    // with step 0.5, i runs from 0 to 3. labelSign changes the label, not the position.
    for (double i = first; i <= last; ++i) {
        const double at = i * step;
        const double shown = labelSign * at;
        ticks.push_back({at, fixedDecimals(shown, decimals, decimalSeparator)});
    }
    return ticks;
}

std::vector<AxisTick> monthTicks(double fromDay, double toDay, double originDay, int targetCount) {
    const double lowMonth = (std::min(fromDay, toDay) - originDay) / kDaysPerMonth;
    const double highMonth = (std::max(fromDay, toDay) - originDay) / kDaysPerMonth;
    const double span = highMonth - lowMonth;
    if (!std::isfinite(span) || span <= 0) return {};
    constexpr std::array<double, 4> kMonthSteps = {1, 3, 6, 12};
    double step = 0;
    for (const double candidate : kMonthSteps)
        if (span / candidate <= targetCount) {
            step = candidate;
            break;
        }
    // Past the fixed steps the step is a whole number of years: 120 months for 5 ticks are 10
    // years, so 2 years or 24 months.
    if (step == 0) step = 12 * std::max(1.0, roundTickStep(span / 12, targetCount));
    if (span / step > kMostTicks) return {};
    std::vector<AxisTick> ticks;
    for (double month = std::ceil(lowMonth / step - 1e-9) * step; month <= highMonth + 1e-9;
         month += step)
        ticks.push_back({originDay + month * kDaysPerMonth, fixedDecimals(month, 0, '.')});
    return ticks;
}

double scaleBarLength(double span, double share) {
    const double most = std::abs(span) * share;
    if (!std::isfinite(most) || most <= 0) return 0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(most)));
    // Rounds down, unlike roundTickStep, so the bar fits: span 37 with share 0.25 allows 9.25 and
    // gives 5.
    for (const double factor : {5.0, 2.0, 1.0})
        if (factor * magnitude <= most * (1 + 1e-9)) return factor * magnitude;
    return magnitude;
}

}  // namespace oskaplot
