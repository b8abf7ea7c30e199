// The settings file remembers the last data directory between runs: one line, the directory in
// double quotes, ended by CR LF.
#pragma once

#include <string>
#include <string_view>

namespace oskaplot {

inline constexpr const char* kSettingsFileName = "OSKAPLOT.INI";

// The saved directory: the content's first field by the data-file field rules (leading blanks
// skipped; a quoted field runs to the closing quote, otherwise to the first comma or line end).
// Empty when the content holds none.
std::string savedDirectoryFromSettings(std::string_view content);

// The whole content that saves `directory`.
std::string settingsFileContent(std::string_view directory);

}  // namespace oskaplot
