#include "core/table/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

namespace oskaplot {

namespace fs = std::filesystem;

namespace {

FileWriteResult failure(const fs::path& target, const std::string& reason) {
    return {false, "Cannot write " + target.string() + ": " + reason};
}

std::string errnoText(int error, const char* fallback) {
    return error != 0 ? std::strerror(error) : fallback;
}

// A name no other writer in this or another process picks at the same moment, short enough
// for the file system even when the target's own name is at its limit.
fs::path temporaryPathFor(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937_64 random{std::random_device{}()};
    const std::string suffix = std::to_string(random()) + "-" + std::to_string(counter++);
    const std::string stem = target.filename().string().substr(0, 64);
    return target.parent_path() / ("." + stem + "." + suffix + ".tmp");
}

// Follows a symbolic link so that the file it points to is replaced, not the link.
fs::path resolvedTarget(const fs::path& target) {
    std::error_code ec;
    if (!fs::is_symlink(target, ec)) return target;
    const fs::path resolved = fs::weakly_canonical(target, ec);
    return ec ? target : resolved;
}

std::string writeTemporary(const fs::path& temporary, std::string_view bytes) {
    errno = 0;
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return errnoText(errno, "the file cannot be created");
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) return errnoText(errno, "the file cannot be written");
    out.close();
    if (out.fail()) return errnoText(errno, "the file cannot be closed");
    return {};
}

// The replacement keeps the permissions of the file it replaces.
void copyPermissions(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    const fs::file_status status = fs::status(from, ec);
    if (!ec && fs::is_regular_file(status)) fs::permissions(to, status.permissions(), ec);
}

}  // namespace

FileWriteResult writeFileAtomically(const fs::path& requested, std::string_view bytes) {
    const fs::path target = resolvedTarget(requested);
    std::error_code ec;
    if (fs::is_directory(target, ec)) return failure(requested, "it is a directory");
    const fs::path temporary = temporaryPathFor(target);
    const std::string writeError = writeTemporary(temporary, bytes);
    if (!writeError.empty()) {
        fs::remove(temporary, ec);
        return failure(requested, writeError);
    }
    copyPermissions(target, temporary);
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return failure(requested, ec.message());
    }
    return {true, {}};
}

}  // namespace oskaplot
