// The ticks of a picture's axes in its annotated form: round values inside the range the picture
// shows, months on a time axis, and the length of a scale bar.
#pragma once

#include <string>
#include <vector>

namespace oskaplot {

// A tick at a position in the picture's own units, with its label.
struct AxisTick {
    double at = 0;
    std::string label;
    bool operator==(const AxisTick&) const = default;
};

// The round step (1, 2 or 5 times a power of ten) nearest above span / targetCount.
double roundTickStep(double span, int targetCount);

// Ticks at whole multiples of a round step inside [from, to] (either order), from low to high,
// about targetCount of them; labels with as many decimals as the step needs, the given separator
// and never "-0". `labelSign` -1 labels each position with its negative (a mirrored axis).
// Nothing for an empty or not finite range.
std::vector<AxisTick> valueTicks(double from, double to, int targetCount, char decimalSeparator,
                                 int labelSign = 1);

// Ticks in whole months since `originDay` inside the days [fromDay, toDay] (either order): 1, 3,
// 6 or 12 months apart, or whole years' multiples, at most about targetCount; a month is 365 / 12
// days. Positions in days, labels the months ("0", "12", "24").
std::vector<AxisTick> monthTicks(double fromDay, double toDay, double originDay, int targetCount);

// The largest length of 1, 2 or 5 times a power of ten that is at most `share` of `span`
// (absolute); 0 for an empty or not finite span.
double scaleBarLength(double span, double share);

}  // namespace oskaplot
