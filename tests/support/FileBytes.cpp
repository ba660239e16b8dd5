/*
 * Reads a file's bytes unchanged and lays out UTF-16 text as bytes, so that tests can compare the
 * two.
 */
#include "FileBytes.h"

#include <fstream>
#include <sstream>

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string Utf16Le(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t unit : text) {
        // Low byte first: U+4E2D becomes 2D 4E.
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}
