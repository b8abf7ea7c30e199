/*
 * Builds file paths as plain text, without looking at the disk. One function joins a directory and
 * a name; the others start from the data file's path and derive names beside it. The hardcopy and
 * figure paths share one helper, which splits off directory and stem and hands them back to the
 * joining function.
 */
#include "core/data/data_paths.h"

#include <algorithm>
#include <cctype>

namespace oskaplot {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator form of std::equal is false for texts of different length. The casts
    // matter because tolower is undefined for negative char values, which bytes above 127 can be.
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
    // Strictly longer, so a file named just ".dat" keeps its name and gives ".dat.tab".
    if (name.size() > kDataExtension.size() &&
        equalsIgnoringCase(name.substr(name.size() - kDataExtension.size()), kDataExtension)) {
        path.resize(path.size() - kDataExtension.size());
    }
    return path + ".tab";
}

namespace {

// The data file's name without its last extension, then "-" and `suffix`, in the data file's
// directory; the bare suffix when the name has nothing before its last dot.
std::string besideDataFile(std::string_view dataFile, const std::string& suffix) {
    const std::size_t slash = dataFile.find_last_of('/');
    const std::string_view name =
        slash == std::string_view::npos ? dataFile : dataFile.substr(slash + 1);
    // Without a dot find_last_of gives npos and substr keeps the whole name; "P1.a.dat" gives
    // "P1.a" and ".dat" an empty stem.
    const std::string_view stem = name.substr(0, name.find_last_of('.'));
    if (stem.empty()) return suffix;
    // A slash at position 0 is the root itself: cutting before it would leave an empty directory
    // and so a relative path.
    const std::string_view directory = slash == std::string_view::npos ? "."
                                       : slash == 0                    ? "/"
                                                                       : dataFile.substr(0, slash);
    return dataFilePath(directory, std::string(stem) + '-' + suffix);
}

}  // namespace

std::string hardcopyPdfPath(std::string_view dataFile, std::string_view viewName) {
    return besideDataFile(dataFile, std::string(viewName) + ".pdf");
}

std::string figureFilePath(std::string_view dataFile, std::string_view viewName,
                           std::string_view pictureName, std::string_view extension) {
    return besideDataFile(dataFile, std::string(viewName) + '-' + std::string(pictureName) + '.' +
                                        std::string(extension));
}

}  // namespace oskaplot
