// The data file's texts are single-byte Windows-1252; the core keeps the bytes and converts
// only for display.
#pragma once

#include <string>
#include <string_view>

namespace oskaplot {

// Windows-1252 bytes to UTF-8 (bytes undefined in Windows-1252 map to the same code points).
std::string windows1252ToUtf8(std::string_view bytes);

// A file or directory name for display: the bytes as they are when they are valid UTF-8, else
// read as Windows-1252 (names copied from old shares); the five bytes Windows-1252 leaves
// undefined show as U+FFFD. Controls and bidirectional formatting characters are escaped
// (escapedForLine), so that a name is one line of plain text wherever it is shown.
std::string displayName(std::string_view name);

// A path for display: each of its names as displayName shows it.
std::string displayPath(std::string_view path);

// UTF-8 to Windows-1252; characters it cannot hold (and broken sequences) become '?'.
std::string utf8ToWindows1252(std::string_view text);

}  // namespace oskaplot
