#pragma once
// One settings write, start to finish: the checks, the turn among writers (SettingsFileLock.h),
// the read, the change and the atomic replace. Says what failed in words that never contain
// the value (it may be an account name).
#include <platform/WinTypes.h>

#include <string>
#include <vector>

namespace IniProc {

struct WriteOutcome {
    bool stored = false;        // the file now holds the change (or already did)
    std::string failure;        // when not stored: what failed, for a person
    std::string expected;       // when not stored: what would have let it succeed
    bool namesRefused = false;  // the section name or key itself was refused (not fit to show)
    bool lockBusy = false;      // not stored only because another writer held the lock
};

// How long _WritePrivateProfileString waits for another writer's lock before it fails.
constexpr long kProfileLockWaitMilliseconds = 5000;

// The work of _WritePrivateProfileString (same arguments and meaning). Throws only what the
// C++ library throws (out of memory).
WriteOutcome WriteSetting(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file);

// One key to set (never null: this write sets values only).
struct SettingValue {
    std::u16string section;
    std::u16string key;
    std::u16string value;
};

// Sets several keys of one file together: one turn of the lock, one read, the changes in their
// order, one replace; either all are stored or none. Waits at most `lockWaitMilliseconds` for
// another writer (0: only tries); a write that found the lock taken says lockBusy and leaves the
// file as it was, to be tried again. The checks and failures are those of WriteSetting.
WriteOutcome WriteSettings(LPCWSTR file, const std::vector<SettingValue>& values, long lockWaitMilliseconds);

}  // namespace IniProc
