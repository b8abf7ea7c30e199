// How each settings text becomes its member: the same rules for typed text, start-up and the
// reset at load, so members always agree with the texts shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace oskaplot {

// 1 / numeric value of the scale-factor text; none when the text has no finite, non-zero inverse
// (0, or not beginning with a number): the previous value then stays in force.
std::optional<float> inverseScaleFromText(std::string_view text);

// Time limit in days from months: value * 365 first, then / 12.
float timeLimitDaysFromText(std::string_view text);

float newOriginXFromText(std::string_view text);

// The origin y is held 2 mm below the entered value.
float newOriginYFromText(std::string_view text);

// A click on a switch box: exactly "ON" becomes "OFF", any other text becomes "ON".
std::string toggledSwitchText(std::string_view text);

}  // namespace oskaplot
