#pragma once
// Bytes as they lie in files, for tests that look at what landed on disk.
#include <filesystem>
#include <string>
#include <string_view>

// The whole file, or "" when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);
// `text` as UTF-16LE bytes, without a BOM.
std::string Utf16Le(std::u16string_view text);
