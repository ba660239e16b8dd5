#pragma once
// Where an entry stands in its settings file, for messages that point a person at the line.
#include <platform/WinTypes.h>

namespace IniProc {

// The 1-based line of `key` in `section` of `file` (of the section's header when `key` is null
// or empty), read the way _GetPrivateProfileString reads; 0 when the file, the section or the
// key is not there.
int EntryLine(LPCWSTR section, LPCWSTR key, LPCWSTR file);

}  // namespace IniProc
