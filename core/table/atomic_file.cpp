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

// What the target is now, from one look at the file system: a symbolic link is followed, so
// that the file it points to is replaced rather than the link.
struct TargetState {
    fs::path path;
    fs::file_status status;
};

TargetState inspect(const fs::path& target) {
    std::error_code ec;
    const fs::file_status own = fs::symlink_status(target, ec);
    if (!fs::is_symlink(own)) return {target, own};
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (ec) return {target, own};
    return {resolved, fs::status(resolved, ec)};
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
void copyPermissions(const fs::file_status& from, const fs::path& to) {
    std::error_code ec;
    if (fs::is_regular_file(from)) fs::permissions(to, from.permissions(), ec);
}

}  // namespace

FileWriteResult writeFileAtomically(const fs::path& requested, std::string_view bytes) {
    const TargetState state = inspect(requested);
    const fs::path& target = state.path;
    if (fs::is_directory(state.status)) return failure(requested, "it is a directory");
    const fs::path temporary = temporaryPathFor(target);
    const std::string writeError = writeTemporary(temporary, bytes);
    std::error_code ec;
    if (!writeError.empty()) {
        fs::remove(temporary, ec);
        return failure(requested, writeError);
    }
    copyPermissions(state.status, temporary);
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return failure(requested, ec.message());
    }
    return {true, {}};
}

}  // namespace oskaplot
