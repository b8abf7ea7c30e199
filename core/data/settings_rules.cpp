/*
 * Converts settings between shown texts and held values, with each text function undoing the
 * arithmetic of its reader. Calculations run in double and are narrowed to single precision as the
 * last step.
 */
#include "core/data/settings_rules.h"

#include <cmath>

#include "core/data/numbers.h"
#include "core/data/print_form.h"

namespace oskaplot {

std::optional<float> inverseScaleFromText(std::string_view text) {
    const double value = numericValue(text);
    if (value == 0.0 || !std::isfinite(value)) return std::nullopt;
    const double inverse = 1.0 / value;
    // The double inverse can still be unusable as a single: 1e-40 gives 1e40, which is too large,
    // and 1e50 gives 1e-50, which rounds to zero.
    if (!fitsSingle(inverse) || toSingle(inverse) == 0.0f) return std::nullopt;
    return toSingle(inverse);
}

float timeLimitDaysFromText(std::string_view text) {
    // For 60 months: 60 * 365 = 21900, and 21900 / 12 = 1825 days.
    return toSingle(numericValue(text) * 365.0 / 12.0);
}

float newOriginXFromText(std::string_view text) {
    return toSingle(numericValue(text));
}

float newOriginYFromText(std::string_view text) {
    return toSingle(numericValue(text) - 2.0);
}

bool switchedOnByClick(std::string_view shownText) {
    return shownText != "ON";
}

std::string switchText(bool on) {
    return on ? "ON" : "OFF";
}

// Numbers typed into the panel are read with a decimal point whatever the regional settings.
std::string scaleFactorText(float inverseScale) {
    return singleText(toSingle(1.0 / inverseScale), '.');
}

std::string timeLimitText(float timeLimitDays) {
    return wholeNumberText(wholeMonthsOfDays(timeLimitDays));
}

std::string newOriginXText(float newOriginX) {
    return singleText(newOriginX, '.');
}

std::string newOriginYText(float newOriginY) {
    // Undoes the 2 mm offset: a held -2 shows as 0.
    return singleText(toSingle(static_cast<double>(newOriginY) + 2.0), '.');
}

}  // namespace oskaplot
