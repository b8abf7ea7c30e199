// The two paths formed from the chosen file: the data file itself and the table file that is
// written beside it.
#pragma once

#include <string>
#include <string_view>

namespace oskaplot {

// directory + "/" + file name; no second "/" when the directory already ends with one, and the
// bare name when the directory is empty.
std::string dataFilePath(std::string_view directory, std::string_view fileName);

// The same path with the file name's extension ".dat" (any letter case) replaced by ".tab", or
// ".tab" appended when the name has no such extension. Directories are never changed.
std::string tableFilePath(std::string_view dataFile);

}  // namespace oskaplot
