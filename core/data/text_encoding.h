// The data file's texts are single-byte Windows-1252; the core keeps the bytes and converts
// only for display.
#pragma once

#include <string>
#include <string_view>

namespace oskaplot {

// Windows-1252 bytes to UTF-8 (bytes undefined in Windows-1252 map to the same code points).
std::string windows1252ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1252; characters it cannot hold (and broken sequences) become '?'.
std::string utf8ToWindows1252(std::string_view text);

// A file name as the user should see it: file names are bytes, normally UTF-8; a name that is
// not (copied from an old Windows share) is shown as Windows-1252.
std::string fileNameForDisplay(std::string_view bytes);

}  // namespace oskaplot
