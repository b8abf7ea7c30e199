// Writing a figure file (an SVG or PDF picture of a view) by the rules of the table file: never
// over the data file or a file named like one, never over something that is not a regular file,
// and never half written.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/output/atomic_file.h"

namespace oskaplot {

// Writes `bytes` to `target`, a figure of a view of `dataFile`. On a refusal or a failure the
// message names the path and the reason, and whatever was at `target` stays as it was.
FileWriteResult writeFigureFile(const std::string& dataFile, const std::filesystem::path& target,
                                std::string_view bytes);

// A directory that figures go into: made when missing. Why no figure can go there, when
// something else is in its place or it cannot be made.
std::optional<std::string> figuresDirectoryProblem(const std::filesystem::path& directory);

}  // namespace oskaplot
