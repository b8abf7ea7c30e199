// The data file's texts are single-byte Windows-1252; the core keeps the bytes and converts
// only for display.
#pragma once

#include <string>
#include <string_view>

namespace oskaplot {

// Windows-1252 bytes to UTF-8 (bytes undefined in Windows-1252 map to the same code points).
std::string windows1252ToUtf8(std::string_view bytes);

}  // namespace oskaplot
