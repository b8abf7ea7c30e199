#include "core/data/settings_file.h"

namespace oskaplot {

namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

std::string savedDirectoryFromSettings(std::string_view content) {
    std::size_t pos = content.find_first_not_of(' ');
    if (pos == std::string_view::npos) return {};
    if (content[pos] == '"') {
        const std::size_t close = content.find('"', pos + 1);
        // An unclosed quote runs to the end of the content, as the reader would take it.
        const std::size_t end = close == std::string_view::npos ? content.size() : close;
        return std::string(content.substr(pos + 1, end - pos - 1));
    }
    std::size_t end = pos;
    while (end < content.size() && content[end] != ',' && !isLineEnd(content[end])) ++end;
    return std::string(content.substr(pos, end - pos));
}

std::string settingsFileContent(std::string_view directory) {
    std::string line;
    line.reserve(directory.size() + 4);
    line += '"';
    line += directory;
    line += "\"\r\n";
    return line;
}

}  // namespace oskaplot
