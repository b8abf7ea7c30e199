// Replacing a file without ever leaving it half written: the new content goes to a temporary
// file in the same directory, which is then renamed over the target.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace oskaplot {

struct FileWriteResult {
    bool ok = false;
    std::string message;  // on failure: the path and the reason
};

// Writes `bytes` to `target`. On failure the previous file (if any) is untouched and no
// temporary file is left behind.
FileWriteResult writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace oskaplot
