#pragma once
// Temporary files of an atomic replace are named ".<file>.tmp-<pid>-<n>" beside the target.
// One is left behind only when its writer died between creating and renaming it; the next
// write of the same file removes those whose process no longer exists.
#include <string>

namespace IniProc {

// The name prefix shared by every temporary file of `baseName`.
std::string TempFilePrefix(const std::string& baseName);
// The temporary file name for this process and sequence number.
std::string TempFileName(const std::string& baseName, unsigned sequence);
// The lock file that writers of `baseName` take turns on (SettingsFileLock.h).
std::string LockFileName(const std::string& baseName);
// Removes the temporary files of `baseName` in `directory` left by processes that are gone.
void RemoveStaleTempFiles(const std::string& directory, const std::string& baseName);

}  // namespace IniProc
