// Reading an input file (a data file, the settings file) without trusting what the path names:
// a FIFO or a device would block or never end, a huge or sparse file would fill the memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace oskaplot {

// A data file holds at most 30 records of 13 short rows, a few kilobytes; a megabyte leaves
// room for any patient text while a huge file costs no more than this.
inline constexpr std::size_t kDataFileByteLimit = 1024 * 1024;
// The settings file is one line naming a directory.
inline constexpr std::size_t kSettingsFileByteLimit = 64 * 1024;

// The bytes of a file, or why it could not be read.
struct FileBytes {
    std::optional<std::string> bytes;
    std::string error;       // when bytes is empty: the reason, such as "not a regular file"
    bool truncated = false;  // the file is longer than the limit: bytes holds its first part
};

// Opens `path` without blocking, refuses anything but a regular file and reads at most
// `byteLimit` bytes of it; a longer file gives its first `byteLimit` bytes and `truncated`.
FileBytes readInputFile(const std::string& path, std::size_t byteLimit);

// The same limit for bytes that are already in memory (tests, the fuzz target).
FileBytes limitedTo(std::string bytes, std::size_t byteLimit);

}  // namespace oskaplot
