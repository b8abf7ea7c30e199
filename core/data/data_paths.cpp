#include "core/data/data_paths.h"

#include <algorithm>
#include <cctype>

namespace oskaplot {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::string dataFilePath(std::string_view directory, std::string_view fileName) {
    std::string path(directory);
    if (!path.empty() && path.back() != '/') path += '/';
    path += fileName;
    return path;
}

std::string tableFilePath(std::string_view dataFile) {
    constexpr std::string_view kDataExtension = ".dat";
    const std::size_t slash = dataFile.find_last_of('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string_view name = dataFile.substr(nameStart);
    std::string path(dataFile);
    if (name.size() > kDataExtension.size() &&
        equalsIgnoringCase(name.substr(name.size() - kDataExtension.size()), kDataExtension)) {
        path.resize(path.size() - kDataExtension.size());
    }
    return path + ".tab";
}

}  // namespace oskaplot
