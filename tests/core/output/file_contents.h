// Whole files read and written plainly, to set up and check what the writers leave behind.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace oskaplot::test {

inline std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void writePlain(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace oskaplot::test
