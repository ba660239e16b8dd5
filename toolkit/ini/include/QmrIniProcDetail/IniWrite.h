#pragma once
// One settings write, start to finish: the checks, the turn among writers (SettingsFileLock.h),
// the read, the change and the atomic replace. Says what failed in words that never contain
// the value (it may be an account name).
#include <platform/WinTypes.h>

#include <string>

namespace IniProc {

struct WriteOutcome {
    bool stored = false;        // the file now holds the change (or already did)
    std::string failure;        // when not stored: what failed, for a person
    std::string expected;       // when not stored: what would have let it succeed
    bool namesRefused = false;  // the section name or key itself was refused (not fit to show)
};

// The work of _WritePrivateProfileString (same arguments and meaning). Throws only what the
// C++ library throws (out of memory).
WriteOutcome WriteSetting(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file);

}  // namespace IniProc
