#pragma once
// Edits the checker tests make to a copied game folder: whole files, and lines found by how
// they start.
#include <filesystem>
#include <string>

namespace check_test {

std::string Read(const std::filesystem::path& path);
void Write(const std::filesystem::path& path, const std::string& bytes);
// Replaces the whole line that starts with `start` (the line end kept).
void ReplaceLine(const std::filesystem::path& file, const std::string& start, const std::string& replacement);
// Removes the line that starts with `start`, its line end too.
void RemoveLine(const std::filesystem::path& file, const std::string& start);

}  // namespace check_test
