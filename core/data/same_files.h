// Arguments that name one file: the same data file under two spellings, through a link or a
// second hard link, is one hip, told apart from the others by its device and inode.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace oskaplot {

// For each path, the index of the first earlier path that names the same file (following
// links); empty for the first naming of a file and for a path that cannot be examined (it is
// refused when it is read).
std::vector<std::optional<std::size_t>> earlierNamingsOfSameFile(
    const std::vector<std::string>& paths);

// "the same file as a/P1.dat, given before it", the path shown decoded.
std::string sameFileReason(const std::string& earlierPath);

}  // namespace oskaplot
