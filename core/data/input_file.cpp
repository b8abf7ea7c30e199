#include "core/data/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace oskaplot {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

FileBytes failed(const std::string& reason) {
    return {std::nullopt, reason, false};
}

// Reads until the file ends or `limit` bytes are there, starting with room for one byte more than
// the `expected` size: a regular file normally gives all of it in one call, and a call that gives
// exactly the expected size and less than asked has met the end, so no call is made to see it.
// Only a file that grew (or a short read) needs more calls.
bool readUpTo(int fd, std::string& bytes, std::size_t expected, std::size_t limit) {
    bytes.resize(std::min(expected + 1, limit));
    std::size_t got = 0;
    while (got < limit) {
        if (got == bytes.size())
            bytes.resize(std::min(limit, std::max<std::size_t>(4096, 2 * got)));
        const std::size_t asked = bytes.size() - got;
        const ssize_t n = ::read(fd, bytes.data() + got, asked);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        if (got == expected && static_cast<std::size_t>(n) < asked) break;
    }
    bytes.resize(got);
    return true;
}

}  // namespace

FileBytes readInputFile(const std::string& path, std::size_t byteLimit) {
    // Non-blocking, so that opening a FIFO without a writer returns at once instead of waiting.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) return failed(std::strerror(errno));
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return failed(std::strerror(errno));
    if (!S_ISREG(status.st_mode)) return failed("not a regular file");
    // One byte past the limit tells a longer file, whatever its size said when it was opened.
    const auto size = static_cast<std::size_t>(status.st_size < 0 ? 0 : status.st_size);
    std::string bytes;
    if (!readUpTo(file.get(), bytes, size, byteLimit + 1)) return failed(std::strerror(errno));
    return limitedTo(std::move(bytes), byteLimit);
}

FileBytes limitedTo(std::string bytes, std::size_t byteLimit) {
    const bool truncated = bytes.size() > byteLimit;
    if (truncated) bytes.resize(byteLimit);
    return {std::move(bytes), {}, truncated};
}

}  // namespace oskaplot
