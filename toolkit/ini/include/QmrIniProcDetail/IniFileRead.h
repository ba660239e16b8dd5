#pragma once
// Reads a settings file whole. Only regular files are read, and only up to a size no
// settings file reaches, so a wrong path (a directory, a pipe, a device) can neither block
// nor exhaust memory.
#include <cstddef>
#include <string>

namespace IniProc {

constexpr std::size_t kMaxSettingsFileBytes = 64u * 1024u * 1024u;

enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace IniProc
