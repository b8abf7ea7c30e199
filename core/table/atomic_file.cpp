#include "core/table/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::string writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return errnoText(errno, "the file cannot be written");
        done += static_cast<std::size_t>(n);
    }
    return {};
}

// The replacement keeps the permissions of the file it replaces.
void copyPermissions(const fs::file_status& from, const fs::path& to) {
    std::error_code ec;
    if (fs::is_regular_file(from)) fs::permissions(to, from.permissions(), ec);
}

// Writes the bytes into an unnamed file of the target's directory; only when it is complete does
// it get the temporary name, at once renamed over the target. A writer killed while writing
// leaves nothing behind (only a kill in the instant between naming and renaming can leave the
// scratch file). `unsupported` tells that the file system (or a missing /proc) does not allow
// unnamed files, and a named temporary file must serve.
std::string replaceThroughUnnamedFile(const fs::path& temporary, const TargetState& target,
                                      std::string_view bytes, bool& unsupported) {
    unsupported = false;
    const fs::path directory =
        temporary.parent_path().empty() ? fs::path(".") : temporary.parent_path();
    const int fd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        unsupported = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL;
        return errnoText(errno, "the file cannot be created");
    }
    std::string error = writeAll(fd, bytes);
    if (error.empty() && fs::is_regular_file(target.status))
        ::fchmod(fd, static_cast<mode_t>(target.status.permissions()));
    if (error.empty()) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            unsupported = errno == ENOENT && !fs::exists("/proc/self/fd");
            error = errnoText(errno, "the file cannot be named");
        } else if (::rename(temporary.c_str(), target.path.c_str()) != 0) {
            error = errnoText(errno, "the file cannot be replaced");
            ::unlink(temporary.c_str());
        }
    }
    ::close(fd);  // the data is in place; closing a written file of the directory cannot lose it
    return error;
}

// The named way, where unnamed files are not available.
std::string replaceThroughNamedFile(const fs::path& temporary, const TargetState& target,
                                    std::string_view bytes) {
    std::error_code ec;
    const std::string writeError = writeTemporary(temporary, bytes);
    if (!writeError.empty()) {
        fs::remove(temporary, ec);
        return writeError;
    }
    copyPermissions(target.status, temporary);
    fs::rename(temporary, target.path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return ec.message();
    }
    return {};
}

}  // namespace

FileWriteResult writeFileAtomically(const fs::path& requested, std::string_view bytes) {
    const TargetState state = inspect(requested);
    if (fs::is_directory(state.status)) return failure(requested, "it is a directory");
    const fs::path temporary = temporaryPathFor(state.path);
    bool unsupported = false;
    std::string error = replaceThroughUnnamedFile(temporary, state, bytes, unsupported);
    if (unsupported) error = replaceThroughNamedFile(temporary, state, bytes);
    if (!error.empty()) return failure(requested, error);
    return {true, {}};
}

}  // namespace oskaplot
