/*
 * Tracks the range of the values drawn and turns it into a padded axis whose ends and ticks are
 * whole multiples of one round step.
 */
#include "core/report/figure_axis.h"

#include <algorithm>
#include <cmath>

#include "core/report/report_tables.h"

namespace oskaplot {

namespace {

constexpr double kPadShare = 0.04;
constexpr int kTargetSteps = 4;

// The smallest of 1, 2, 5 and 10 times a power of ten that is at least `raw`.
double roundStep(double raw) {
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    // The tolerance keeps a step that rounding error pushed just above a round number from jumping
    // to the next factor.
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * magnitude >= raw * (1 - 1e-9)) return factor * magnitude;
    return 10 * magnitude;
}

int decimalsOf(double step) {
    // A step of 0.05 gives 2 decimals; the small term keeps 0.1 at 1.
    return step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
}

}  // namespace

void ValueExtent::include(double value) {
    // An infinite or NaN value would leave valueAxis without a finite step.
    if (!std::isfinite(value)) return;
    if (empty()) {
        low_ = high_ = value;
        return;
    }
    low_ = std::min(low_, value);
    high_ = std::max(high_, value);
}

FigureAxis valueAxis(const std::string& title, const ValueExtent& extent, char decimalSeparator) {
    double low = extent.low(), high = extent.high();
    const double pad = high > low ? (high - low) * kPadShare : 1.0;
    if (low < 0) low -= pad;
    high += pad;
    // For values from 40 to 90 the pad is 2 and the low end stays; 52 / 4 = 13 is rounded up to
    // 20, and the ticks are 40, 60, 80 and 100.
    const double step = roundStep((high - low) / kTargetSteps);
    const long first = std::lround(std::floor(low / step + 1e-9));
    const long last = std::lround(std::ceil(high / step - 1e-9));
    FigureAxis axis;
    axis.title = title;
    axis.low = static_cast<double>(first) * step;
    axis.high = static_cast<double>(last) * step;
    const int decimals = decimalsOf(step);
    for (long i = first; i <= last; ++i) {
        const double at = static_cast<double>(i) * step;
        axis.ticks.push_back({at, fixedDecimals(at, decimals, decimalSeparator)});
    }
    return axis;
}

}  // namespace oskaplot
