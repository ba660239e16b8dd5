#pragma once
// One settings write, start to finish: the checks, the turn among writers (SettingsFileLock.h),
// the read, the change and the atomic replace. Says what failed in words that never contain
// the value (it may be an account name).
#include <platform/WinTypes.h>

#include <optional>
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

// One key to set (never null: these writes set values only).
struct SettingValue {
    std::u16string section;
    std::u16string key;
    std::u16string value;
};

// Values that passed the checks of a write (names trimmed, each text up to its first NUL, as a C
// string would end it), so that a write tried again and again need not check them again.
class CheckedSettings {
public:
    // Empty when a section name, key or value is refused (as _WritePrivateProfileString
    // refuses it).
    static std::optional<CheckedSettings> Check(std::vector<SettingValue> values);
    const std::vector<SettingValue>& Values() const { return m_values; }
    // The section names and keys, "[SaveName] csName, Save", for a report: never the values.
    std::string Names() const;
    // `later`'s values after these: a key set again keeps its place and takes the later value,
    // as setting them all in order would leave the file.
    void Join(CheckedSettings later);

private:
    std::vector<SettingValue> m_values;
};

// Sets the keys of one file together: one turn of the lock, one read, the changes in their
// order, one replace; either all are stored or none. Waits at most `lockWaitMilliseconds` for
// another writer (0: only tries); a write that found the lock taken says lockBusy and leaves
// the file as it was, to be tried again. Otherwise as WriteSetting.
WriteOutcome WriteSettings(LPCWSTR file, const CheckedSettings& settings, long lockWaitMilliseconds);

// What a refused write says.
WriteOutcome RefusedWrite();

// Tells the game's diagnostics hook (SettingsWriteFailed) that a write of `file` was not stored
// and why; `names` says which keys (empty when they were refused), never a value. An exception
// the hook throws leaves through this call.
void ReportWriteFailure(LPCWSTR file, const std::string& names, const WriteOutcome& outcome);

}  // namespace IniProc
