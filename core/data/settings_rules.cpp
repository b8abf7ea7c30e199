#include "core/data/settings_rules.h"

#include <cmath>

#include "core/data/numbers.h"

namespace oskaplot {

std::optional<float> inverseScaleFromText(std::string_view text) {
    const double value = numericValue(text);
    if (value == 0.0 || !std::isfinite(value)) return std::nullopt;
    const double inverse = 1.0 / value;
    if (!fitsSingle(inverse) || toSingle(inverse) == 0.0f) return std::nullopt;
    return toSingle(inverse);
}

float timeLimitDaysFromText(std::string_view text) {
    return toSingle(numericValue(text) * 365.0 / 12.0);
}

float newOriginXFromText(std::string_view text) {
    return toSingle(numericValue(text));
}

float newOriginYFromText(std::string_view text) {
    return toSingle(numericValue(text) - 2.0);
}

std::string toggledSwitchText(std::string_view text) {
    return text == "ON" ? "OFF" : "ON";
}

}  // namespace oskaplot
