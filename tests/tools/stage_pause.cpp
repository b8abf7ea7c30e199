// Preloaded into the batch tool by the stop tests, so that a stop signal lands at a chosen point
// of a run and nowhere else; the tool itself has no such switch. OSKAPLOT_TEST_PAUSE names the
// point and the call to pause at, "<point>:<n>":
//   data-file-open  the n-th data file opened (the analysis)
//   pdf-text        the n-th text drawn into a rectangle (the PDF's table cells)
//   svg             the n-th SVG figure begun
//   naming          the n-th scratch file named, just before its rename
// At the pause it makes the directory OSKAPLOT_TEST_PAUSE_FILE and waits until
// "<that name>.go" exists (at most a minute).
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

namespace {

struct PausePoint {
    std::string name;
    long call = 0;
};

const PausePoint& pausePoint() {
    static const PausePoint point = [] {
        PausePoint parsed;
        const char* text = std::getenv("OSKAPLOT_TEST_PAUSE");
        const char* colon = text ? std::strchr(text, ':') : nullptr;
        if (colon) {
            parsed.name.assign(text, colon);
            parsed.call = std::atol(colon + 1);
        }
        return parsed;
    }();
    return point;
}

bool endsWith(const char* text, std::string_view end) {
    const std::string_view whole(text ? text : "");
    return whole.size() >= end.size() && whole.substr(whole.size() - end.size()) == end;
}

void pauseAt(std::string_view name) {
    static std::atomic<long> calls{0};
    const PausePoint& point = pausePoint();
    if (point.name != name || ++calls != point.call) return;
    const char* notice = std::getenv("OSKAPLOT_TEST_PAUSE_FILE");
    if (!notice) return;
    ::mkdir(notice, 0700);  // a directory: making a file would go through open() below
    const std::string go = std::string(notice) + ".go";
    const timespec millisecond{0, 1000000};
    for (int waited = 0; waited < 60000 && ::access(go.c_str(), F_OK) != 0; ++waited)
        ::nanosleep(&millisecond, nullptr);
}

template <typename Function>
Function next(const char* symbol) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, symbol));
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    int mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, int);
        va_end(arguments);
    }
    if (endsWith(path, ".dat")) pauseAt("data-file-open");
    static const auto real = next<int (*)(const char*, int, ...)>("open");
    return real(path, flags, mode);
}

int linkat(int fromDirectory, const char* from, int toDirectory, const char* to, int flags) {
    if (endsWith(to, ".oskaplot-scratch")) pauseAt("naming");
    static const auto real = next<int (*)(int, const char*, int, const char*, int)>("linkat");
    return real(fromDirectory, from, toDirectory, to, flags);
}

// QSvgGenerator::QSvgGenerator()
void _ZN13QSvgGeneratorC1Ev(void* self) {
    pauseAt("svg");
    static const auto real = next<void (*)(void*)>("_ZN13QSvgGeneratorC1Ev");
    real(self);
}

// QPainter::drawText(const QRectF&, int, const QString&, QRectF*)
void _ZN8QPainter8drawTextERK6QRectFiRK7QStringPS0_(void* self, const void* rectangle, int flags,
                                                    const void* text, void* bounds) {
    pauseAt("pdf-text");
    static const auto real = next<void (*)(void*, const void*, int, const void*, void*)>(
        "_ZN8QPainter8drawTextERK6QRectFiRK7QStringPS0_");
    real(self, rectangle, flags, text, bounds);
}

}  // extern "C"
