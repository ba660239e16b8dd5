#pragma once
// The largest settings file the library reads, and so the largest it writes: a write that
// would make the file larger is refused, so every file it writes stays readable. A value can
// be as long as fits in such a file.
#include <cstddef>

namespace IniProc {

constexpr std::size_t kMaxSettingsFileBytes = 64u * 1024u * 1024u;

}  // namespace IniProc
