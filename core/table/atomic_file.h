// Replacing a file without ever leaving it half written: the new content goes to a scratch
// file in the same directory, which is then renamed over the target.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace oskaplot {

struct FileWriteResult {
    bool ok = false;
    std::string message;  // on failure: the path and the reason
};

// Writes `bytes` to `target`. Every write and the close are checked; on failure the previous
// file (if any) is untouched and no scratch file is left behind. A link is followed; what it
// names, or the target itself, is replaced only when it is a regular file or does not exist.
FileWriteResult writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// The name the writer with process id `pid` gives its scratch file for `target`: hidden, with
// the pid and a tag of the host, so that a later run can tell the file of a dead writer.
std::string scratchFileName(const std::filesystem::path& target, long pid);

// Removes from `directory` the scratch files of writers on this host that no longer run (a
// writer killed in the instant between naming and renaming its file). Nothing else is touched.
// Returns how many were removed.
std::size_t removeAbandonedScratchFiles(const std::filesystem::path& directory);

}  // namespace oskaplot
