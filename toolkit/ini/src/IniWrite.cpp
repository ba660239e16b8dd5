/*
 * Changes settings in a file by reading it, editing the parsed document and replacing the file,
 * all under a lock that makes writers take turns. WriteSetting handles one key and the deletions;
 * WriteSettings stores a checked batch in a single replacement. Both go through WriteFile, which
 * resolves the target and takes the lock, and then ChangeLockedFile, which runs the caller's edit.
 * Failures they detect come back as a WriteOutcome, whose texts ReportWriteFailure hands to the
 * diagnostics hook.
 */
#include <QmrIniProcDetail/IniWrite.h>

#include <QmrIniProcDetail/AtomicFileReplace.h>
#include <QmrIniProcDetail/IniCaseFold.h>
#include <QmrIniProcDetail/IniDocument.h>
#include <QmrIniProcDetail/IniLimits.h>
#include <QmrIniProcDetail/IniNameRules.h>
#include <QmrIniProcDetail/IniReadCache.h>
#include <QmrIniProcDetail/IniValueText.h>
#include <QmrIniProcDetail/SettingsFileLock.h>

#include <QmrGui/Diagnostics.h>
#include <platform/CString.h>
#include <platform/RegularFileRead.h>
#include <platform/WindowsPath.h>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <new>
#include <string_view>

namespace IniProc {

namespace {

WriteOutcome Stored() {
    WriteOutcome outcome;
    outcome.stored = true;
    return outcome;
}

WriteOutcome Failed(std::string failure, std::string expected, int systemError = 0) {
    WriteOutcome outcome;
    outcome.failure = std::move(failure);
    if (systemError != 0) outcome.failure += std::string(" (") + std::strerror(systemError) + ")";
    outcome.expected = std::move(expected);
    return outcome;
}

// The section must come already trimmed; the key is trimmed here. A null key or value asks for a
// deletion and skips its own check, but a value given with a null key is still checked.
bool IsWritableRequest(std::u16string_view section, LPCWSTR key, LPCWSTR value) {
    if (!IsWritableSectionName(section)) return false;
    if (key && !IsWritableKey(TrimBlanks(key))) return false;
    return !value || IsWritableValue(value);
}

}  // namespace

WriteOutcome RefusedWrite() {
    WriteOutcome refused =
        Failed("the section name, key or value was refused: it could add a line, a key or a section",
               "one line of text; a key without '=' not starting with '[', ';' or '#'; a section without ']'");
    // Tells ReportWriteFailure to leave the names out of its message, since they may hold line
    // breaks.
    refused.namesRefused = true;
    return refused;
}

namespace {

// Whether the document's bytes changed.
bool ApplyWrite(IniDocument& document, std::u16string_view section, LPCWSTR key, LPCWSTR value) {
    // The order matters: a null key removes the whole section even when a value is given.
    if (!key) return document.RemoveSection(section);
    if (!value) return document.RemoveKey(section, TrimBlanks(key));
    return document.SetValue(section, TrimBlanks(key), value);
}

// A read-only file is never replaced, although its folder would allow the rename: the Windows
// profile functions refuse such a file too. Asked for the effective user, so root may write it.
bool IsReadOnly(const ReplaceTarget& target, int& systemError) {
    if (!target.exists) return false;
    if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) == 0) return false;
    systemError = errno;
    // Other errors do not count as read-only, so the write goes on to the later steps.
    return systemError == EACCES || systemError == EPERM || systemError == EROFS;
}

WriteOutcome ResolveFailure(int resolved, int systemError) {
    return Failed(std::string("the settings file cannot be written: ") + DescribeReplaceResult(resolved),
                  "a regular file or no file at that path", systemError);
}

// Under the lock: read, change, replace. The file's bytes are held once and changed in place,
// so the write holds about the file's size and the size of what it adds.
template <typename Apply>
WriteOutcome ChangeLockedFile(const ReplaceTarget& target, bool isDeletion, Apply&& apply) {
    std::string original;
    int readError = 0;
    const FileReadStatus read = ReadRegularFile(target.path, kMaxSettingsFileBytes, original, &readError);
    if (read != FileReadStatus::Ok && read != FileReadStatus::Missing) {
        return Failed(std::string("the settings file cannot be read: ") + DescribeFileReadStatus(read),
                      "a readable regular file of at most 64 MiB", readError);
    }
    // The file was there before the wait for the lock and has since gone, so a deletion has
    // nothing left to do.
    if (read == FileReadStatus::Missing && isDeletion) return Stored();

    IniDocument document = read == FileReadStatus::Ok ? IniDocument::ParseOwned(std::move(original)) : IniDocument();
    const bool changed = apply(document);
    // An existing file is left untouched when the edit changes nothing. A missing file goes on to
    // be created even if apply reports no change.
    if (read == FileReadStatus::Ok && !changed) return Stored();
    // Must come before the replace: a larger file would be refused by the next read here, which
    // has the same limit.
    if (document.Bytes().size() > kMaxSettingsFileBytes) {
        return Failed("the changed settings file would be larger than the 64 MiB every reader accepts",
                      "a settings file of at most 64 MiB");
    }
    int replaceError = 0;
    const int replaced = ReplaceFileAtomically(target, document.Bytes(), &replaceError);
    if (replaced != kReplaceOk) {
        return Failed(std::string("the settings file was not replaced: ") + DescribeReplaceResult(replaced),
                      "a writable folder with room for the new file", replaceError);
    }
    return Stored();
}

// The checks on the file, the turn among writers, then the change.
template <typename Apply>
WriteOutcome WriteFile(LPCWSTR file, bool isDeletion, long lockWaitMilliseconds, Apply&& apply) {
    const std::string path = ToPosixPath(CString(file));
    // Whatever the write does to the file, a read in an open IniReadScope reads it again.
    struct Forget {
        // Refers to the local path, which is declared first and so still exists when the
        // destructor runs, on every return and when an exception unwinds.
        const std::string& path;
        ~Forget() { ForgetCachedDocument(path); }
    } forget{path};
    ForgetCachedDocument(path);
    ReplaceTarget target;
    int systemError = 0;
    int resolved = ResolveReplaceTarget(path, target, &systemError);
    if (resolved != kReplaceOk) return ResolveFailure(resolved, systemError);
    // Checked before the lock so that a refused write does not create a lock file.
    if (IsReadOnly(target, systemError)) {
        return Failed("the settings file is read-only", "a writable file", systemError);
    }
    // Deleting from a file that is not there changes nothing and creates nothing, lock included.
    if (!target.exists && isDeletion) return Stored();

    // Held until the function returns, so the second resolve, the read and the replace all happen
    // in one turn.
    const SettingsFileLock lock(target, lockWaitMilliseconds);
    if (lock.Result() == SettingsFileLock::kLockBusy) {
        WriteOutcome busy =
            Failed("another writer held the settings file's lock for too long", "the lock free within seconds");
        busy.lockBusy = true;
        return busy;
    }
    if (lock.Result() != SettingsFileLock::kLocked) {
        return Failed("the lock file beside the settings file cannot be opened",
                      "a folder where the lock file can be created", lock.SystemError());
    }
    // What the file is now, after waiting for the writers before this one.
    resolved = ResolveReplaceTarget(path, target, &systemError);
    if (resolved != kReplaceOk) return ResolveFailure(resolved, systemError);
    if (IsReadOnly(target, systemError)) {
        return Failed("the settings file is read-only", "a writable file", systemError);
    }
    return ChangeLockedFile(target, isDeletion, apply);
}

}  // namespace

WriteOutcome WriteSetting(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file) {
    if (!file || !*file) return Failed("no settings file named", "the path of a settings file");
    if (!section) return Failed("no section named", "a section name");
    const std::u16string_view sectionName = TrimBlanks(section);
    if (!IsWritableRequest(sectionName, key, value)) return RefusedWrite();
    // A null key or value makes this a deletion, which must not create a file that is missing.
    return WriteFile(file, !key || !value, kProfileLockWaitMilliseconds,
                     [&](IniDocument& document) { return ApplyWrite(document, sectionName, key, value); });
}

namespace {

// A text as a C string would end it.
std::u16string UpToNul(std::u16string text) {
    const std::size_t nul = text.find(u'\0');
    if (nul != std::u16string::npos) text.resize(nul);
    return text;
}

std::u16string Trimmed(std::u16string text) {
    const std::u16string_view trimmed = TrimBlanks(text);
    if (trimmed.size() == text.size()) return text;
    return std::u16string(trimmed);
}

}  // namespace

// One bad setting refuses the whole batch. WriteSettings relies on this check and makes none on
// the names or values itself. Values are cut at a NUL but keep their blanks.
std::optional<CheckedSettings> CheckedSettings::Check(std::vector<SettingValue> values) {
    CheckedSettings checked;
    checked.m_values = std::move(values);
    for (SettingValue& setting : checked.m_values) {
        // The cut at the NUL comes first: "ab " followed by a NUL and "c" becomes "ab " and then
        // "ab". Trimming first would leave the blank before the NUL.
        setting.section = Trimmed(UpToNul(std::move(setting.section)));
        setting.key = Trimmed(UpToNul(std::move(setting.key)));
        setting.value = UpToNul(std::move(setting.value));
        if (!IsWritableSectionName(setting.section) || !IsWritableKey(setting.key) || !IsWritableValue(setting.value)) {
            return std::nullopt;
        }
    }
    return checked;
}

// Names a section once for each run of neighbouring settings in it: A/x, A/y, B/z gives "[A] x, y;
// [B] z". A section that comes back after another is named again.
std::string CheckedSettings::Names() const {
    std::string names;
    const std::u16string* section = nullptr;
    for (const SettingValue& setting : m_values) {
        if (!section || !EqualsIgnoreCase(*section, setting.section)) {
            if (section) names += "; ";
            names += "[" + CString(setting.section).ToUtf8() + "] ";
            section = &setting.section;
        } else {
            names += ", ";
        }
        names += CString(setting.key).ToUtf8();
    }
    return names;
}

// For a setting present in both, the later value wins while the place and spelling of the earlier
// names stay. New ones are appended and then searched as well, so repeats within the later batch
// also merge.
void CheckedSettings::Join(CheckedSettings later) {
    for (SettingValue& setting : later.m_values) {
        bool joined = false;
        for (SettingValue& kept : m_values) {
            if (EqualsIgnoreCase(kept.section, setting.section) && EqualsIgnoreCase(kept.key, setting.key)) {
                kept.value = std::move(setting.value);
                joined = true;
                break;
            }
        }
        if (!joined) m_values.push_back(std::move(setting));
    }
}

WriteOutcome WriteSettings(LPCWSTR file, const CheckedSettings& settings, long lockWaitMilliseconds) {
    if (!file || !*file) return Failed("no settings file named", "the path of a settings file");
    return WriteFile(file, false, lockWaitMilliseconds, [&](IniDocument& document) {
        bool changed = false;
        for (const SettingValue& setting : settings.Values()) {
            // SetValue stands left of ||, so it runs for every setting. With the operands swapped,
            // the first change would make the rest be skipped.
            changed = document.SetValue(setting.section, setting.key, setting.value) || changed;
        }
        return changed;
    });
}

// Never the value: it may be an account name.
void ReportWriteFailure(LPCWSTR file, const std::string& names, const WriteOutcome& outcome) {
    // Declared outside the try so that the c_str() pointers below stay valid during the report,
    // whatever the texts hold after a failed allocation.
    std::string fileName;
    std::string message;
    try {
        fileName = file ? CString(file).ToUtf8() : std::string();
        message = "a settings write was not stored";
        if (!names.empty() && !outcome.namesRefused) message += " (" + names + ")";
        message += "; the file is as it was";
    } catch (const std::bad_alloc&) {
        // Out of memory for the texts: the hook still hears of the failure.
    }
    GUI::Diagnostic diagnostic;
    diagnostic.kind = GUI::DiagnosticKind::SettingsWriteFailed;
    diagnostic.file = fileName.c_str();
    diagnostic.found = outcome.failure.c_str();
    diagnostic.expected = outcome.expected.c_str();
    diagnostic.message = message.c_str();
    GUI::ReportDiagnostic(diagnostic);
}

}  // namespace IniProc
