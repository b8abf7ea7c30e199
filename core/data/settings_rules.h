// The texts of the settings: how each text of the main window's panel or the batch tool's
// command line becomes its value, the same rules for typed text, start-up and the reset at
// load, so values always agree with the texts shown; and the texts the panel shows for the
// values it starts with.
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

// A click on a switch box: exactly "ON" switches off, any other text ("on", "ON ", "") on.
bool switchedOnByClick(std::string_view shownText);

// "ON" or "OFF".
std::string switchText(bool on);

// The texts shown for values: each reads back as the same value for a value read from a whole
// number, as the start values are (the time limit in whole months, as the headers print it).
std::string scaleFactorText(float inverseScale);
std::string timeLimitText(float timeLimitDays);
std::string newOriginXText(float newOriginX);
std::string newOriginYText(float newOriginY);

}  // namespace oskaplot
