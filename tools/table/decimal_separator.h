// The decimal separator of the user's regional settings without a locale library: the locale
// named by LC_ALL, else LC_NUMERIC, else LANG (as the windows take it), looked up in a table made
// at build time from the same locale data the windows use.
#pragma once

#include <string_view>

namespace oskaplot {

// The separator of a locale name such as "de_DE.UTF-8", "de-AT", "fr_CH@euro" or "C": its
// language and territory, else its language alone; a point for an unknown name.
char decimalSeparatorOfLocaleName(std::string_view name);

// The separator of the locale the environment names.
char environmentDecimalSeparator();

}  // namespace oskaplot
