/*
 * Reads and writes the one-line settings file; the quotes written around the directory keep a
 * comma in it from ending the field.
 */
#include "core/data/settings_file.h"

#include "core/data/field_reader.h"

namespace oskaplot {

std::string savedDirectoryFromSettings(std::string_view content) {
    FieldReader reader(content);
    return reader.readField().text;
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
