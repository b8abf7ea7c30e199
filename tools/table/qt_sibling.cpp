/*
 * Finds a program in the directory of the running executable and puts it in this process's place.
 * runQtSibling asks siblingExecutablePath for the path and goes on to the error messages only if
 * the replacement did not happen.
 */
#include "tools/table/qt_sibling.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/data/text_encoding.h"
#include "tools/table/table_tool.h"

namespace oskaplot {

std::string siblingExecutablePath(const std::string& name) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // An empty path is the only sign of failure, so callers test for it before use.
    if (error || self.empty()) return {};
    return (self.parent_path() / name).string();
}

int runQtSibling(char* argv[], std::ostream& err) {
    const std::string sibling = siblingExecutablePath(kQtSiblingProgram);
    if (sibling.empty()) {
        err << "oskaplot-table: " << kQtSiblingProgram
            << " cannot be found: the tool's own executable is unknown\n";
        return 1;
    }
    // On success execv does not return, so what follows runs only after a failure.
    execv(sibling.c_str(), argv);
    // Saved first, since writing to the stream may change errno.
    const int error = errno;
    err << "oskaplot-table: " << displayPath(sibling) << " cannot be run (" << std::strerror(error)
        << "); it draws the figures and belongs beside the tool\n";
    return 1;
}

}  // namespace oskaplot
