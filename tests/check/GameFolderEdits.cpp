/*
 * Edits a file by reading it whole, changing the text in memory and writing it back in binary.
 */
#include "GameFolderEdits.h"

#include <FileBytes.h>

#include <gtest/gtest.h>

#include <fstream>

namespace check_test {

std::string Read(const std::filesystem::path& path) { return ReadWholeFile(path); }

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void ReplaceLine(const std::filesystem::path& file, const std::string& start, const std::string& replacement) {
    std::string text = Read(file);
    // The newline before the line is part of the search, so a file's first line is never found.
    const std::size_t at = text.find("\n" + start);
    ASSERT_NE(at, std::string::npos) << start << " in " << file;
    // Stopping at either line-end character keeps a CRLF whole.
    const std::size_t end = text.find_first_of("\r\n", at + 1);
    text.replace(at + 1, end - at - 1, replacement);
    Write(file, text);
}

void RemoveLine(const std::filesystem::path& file, const std::string& start) {
    std::string text = Read(file);
    const std::size_t at = text.find("\n" + start);
    ASSERT_NE(at, std::string::npos) << start << " in " << file;
    // Without a final newline, end is npos and erase stops at the text's end.
    const std::size_t end = text.find('\n', at + 1);
    text.erase(at + 1, end - at);
    Write(file, text);
}

}  // namespace check_test
