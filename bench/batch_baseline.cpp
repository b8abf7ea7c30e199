// The floor the batch table tool is measured against: the least a program can do to turn data
// files into the same table files, written the same safe way. Per file it opens the data file,
// takes its size with fstat and reads it in one read, loads and analyses it with the core, and
// writes the table text into an unnamed file of the output directory that is then linked under a
// temporary name and renamed over the target. No option parsing, no checks of the target, no
// ordering of results beyond printing the written paths at the end.
//
//   oskaplot_batch_baseline THREADS OUTPUT_DIR FILE.dat...
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/analysis/evaluation.h"
#include "core/data/data_paths.h"
#include "core/data/load.h"
#include "core/table/table_file.h"

namespace {

using namespace oskaplot;

FileBytes readOnce(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {std::nullopt, std::strerror(errno)};
    struct stat st {};
    FileBytes file;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
        const ssize_t got = ::read(fd, bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            file.bytes = std::move(bytes);
        }
    }
    if (!file.bytes) file.error = "not read";
    ::close(fd);
    return file;
}

bool writeSafely(const std::string& directory, const std::string& target, const std::string& text,
                 unsigned serial) {
    const int fd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const std::string temporary = directory + "/.baseline." + std::to_string(serial) + ".tmp";
    ok =
        ok && ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    ::close(fd);
    return ok;
}

// The table file of one data file, as the tool writes it with its default settings.
bool tableFileFor(const std::string& dataFile, const std::string& outputDirectory, unsigned serial,
                  std::string& written) {
    const std::size_t slash = dataFile.find_last_of('/');
    const std::string directory = slash == std::string::npos ? "." : dataFile.substr(0, slash);
    const std::string name = slash == std::string::npos ? dataFile : dataFile.substr(slash + 1);
    LoadResult loaded = loadDataFile(directory, name, readOnce);
    if (!std::holds_alternative<LoadedFile>(loaded)) return false;
    // The start settings are the tool's defaults.
    const Evaluation data = evaluate(std::get<LoadedFile>(std::move(loaded)), Settings{});
    const std::string table = tableFilePath(name);
    written = outputDirectory + "/" + table;
    return writeSafely(outputDirectory, written, tableFileText(data, '.'), serial);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s THREADS OUTPUT_DIR FILE.dat...\n", argv[0]);
        return 2;
    }
    const auto threads = static_cast<std::size_t>(std::max(1, std::atoi(argv[1])));
    const std::string outputDirectory = argv[2];
    const std::vector<std::string> files(argv + 3, argv + argc);
    std::vector<std::string> written(files.size());
    std::vector<char> ok(files.size(), 0);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i; (i = next++) < files.size();)
            ok[i] = tableFileFor(files[i], outputDirectory, static_cast<unsigned>(i), written[i]);
    };
    if (threads == 1) {
        work();
    } else {
        std::vector<std::jthread> pool;
        for (std::size_t t = 0; t < threads; ++t) pool.emplace_back(work);
    }
    int status = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (ok[i]) {
            std::fputs(written[i].c_str(), stdout);
            std::fputc('\n', stdout);
        } else {
            std::fprintf(stderr, "%s: not written\n", files[i].c_str());
            status = 1;
        }
    }
    return status;
}
