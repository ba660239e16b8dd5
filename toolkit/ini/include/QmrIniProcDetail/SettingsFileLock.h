#pragma once
// Writers of one settings file take turns. Each write reads the file, changes it and renames
// a new file over it; two writers doing that at once would each rename over the other's
// change. A writer therefore holds an exclusive advisory lock (flock) on a lock file beside
// the settings file, ".<name>.lock", from before its read until after its rename. The lock
// file is created on the first write and left in place (removing it would let two writers
// lock two different files). Readers take no lock: the rename shows them the old file or the
// new one, whole. Every process that writes through this library takes part, other programs
// do not.
#include <QmrIniProcDetail/AtomicFileReplace.h>

#include <string>

namespace IniProc {

// The lock file's path for a resolved settings file.
std::string LockFilePath(const ReplaceTarget& target);

class SettingsFileLock {
public:
    enum LockResult : int { kLocked = 0, kLockFileUnavailable = -1, kLockBusy = -2 };

    // Waits at most `waitMilliseconds` for the lock of `target` (0: tries once).
    SettingsFileLock(const ReplaceTarget& target, long waitMilliseconds);
    ~SettingsFileLock();
    SettingsFileLock(const SettingsFileLock&) = delete;
    SettingsFileLock& operator=(const SettingsFileLock&) = delete;

    int Result() const { return m_result; }
    // The errno behind kLockFileUnavailable.
    int SystemError() const { return m_error; }

private:
    int m_fd = -1;
    int m_result = kLockFileUnavailable;
    int m_error = 0;
};

}  // namespace IniProc
