// One directory read once for the directory and file lists. Names stay the bytes the file
// system holds: they need not be UTF-8 (a name copied from an old share is Windows-1252), and
// only their bytes open the file again.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace oskaplot {

struct DirectoryListing {
    bool readable = false;                 // false: the directory could not be read at all
    std::vector<std::string> directories;  // entries that are directories, links followed
    std::vector<std::string> others;       // every other entry: files, FIFOs, devices, dead links
};

// The entries of `directory` except the hidden ones (names beginning with '.'), each group
// sorted by nameLess.
DirectoryListing listDirectory(const std::filesystem::path& directory);

// Name order of the lists: letters compared in any case, ties by their bytes.
bool nameLess(std::string_view a, std::string_view b);

// Whether a name matches one of the ';'-separated patterns, in any letter case. A pattern's '*'
// stands for any run of bytes, '?' for one byte.
bool matchesPattern(std::string_view name, std::string_view patterns);

}  // namespace oskaplot
