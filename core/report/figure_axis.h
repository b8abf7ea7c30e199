// A value axis of a figure: a range that holds every value drawn, with round ticks (1, 2 or 5
// times a power of ten apart) and their labels.
#pragma once

#include <string>
#include <vector>

namespace oskaplot {

// A text at a position along an axis: a tick's label, or a count under a follow-up.
struct AxisLabel {
    double at = 0;
    std::string text;
};

struct FigureAxis {
    std::string title;
    double low = 0, high = 1;
    std::vector<AxisLabel> ticks;  // from low to high, both ends included
};

// The range of the values seen, 0 to 1 when none was.
class ValueExtent {
public:
    void include(double value);
    bool empty() const { return low_ > high_; }
    double low() const { return empty() ? 0 : low_; }
    double high() const { return empty() ? 1 : high_; }

private:
    double low_ = 1, high_ = 0;
};

// An axis over `extent`, widened by a twenty-fifth of its span above (and below, when it goes
// below zero), its ends on whole ticks of about five; the labels with as many decimals as the
// step needs and the given separator.
FigureAxis valueAxis(const std::string& title, const ValueExtent& extent, char decimalSeparator);

}  // namespace oskaplot
