// The profile functions: read or change one key of a settings file.
#include <QmrIniProc/IniProc.h>

#include <QmrIniProcDetail/IniEntryLookup.h>
#include <QmrIniProcDetail/IniKeyAudit.h>
#include <QmrIniProcDetail/IniValueText.h>
#include <QmrIniProcDetail/IniWrite.h>

#include <platform/WindowsPath.h>

#include <platform/ForcedUnwind.h>

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace IniProc;

std::u16string_view ViewOf(LPCWSTR text) { return text ? std::u16string_view(text) : std::u16string_view(); }

// Copies at most size - 1 characters and the NUL; never splits a surrogate pair.
DWORD CopyToBuffer(std::u16string_view text, LPWSTR buffer, DWORD size) noexcept {
    if (!buffer || size == 0) return 0;
    std::size_t count = text.size() < size ? text.size() : static_cast<std::size_t>(size - 1);
    if (count > 0 && count < text.size() && text[count - 1] >= 0xD800 && text[count - 1] <= 0xDBFF) --count;
    for (std::size_t i = 0; i < count; ++i) buffer[i] = text[i];
    buffer[count] = u'\0';
    return static_cast<DWORD>(count);
}

// The stored value up to its first NUL (where the caller's C string would end it).
std::optional<std::u16string> ReadStoredValue(LPCWSTR section, LPCWSTR key, LPCWSTR file) {
    if (!section || !key || !file || !*file) return std::nullopt;
    const std::string path = ToPosixPath(CString(file));
    NoteEntryAsked(path, file, section, key);
    EntryLookup lookup = ReadEntry(path, TrimBlanks(section), TrimBlanks(key), false);
    if (lookup.status != EntryStatus::Found) return std::nullopt;
    return std::move(lookup.value);
}

// "[section] key", when both are given.
std::string NamesOf(LPCWSTR section, LPCWSTR key) {
    if (!section || !key) return std::string();
    try {
        return "[" + CString(section).ToUtf8() + "] " + CString(key).ToUtf8();
    } catch (const std::bad_alloc&) {
        return std::string();  // the hook still hears of the failure
    }
}

}  // namespace

TEVRANO_CATCHES_FORCED_UNWIND
DWORD _GetPrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                               LPCWSTR file) {
    if (!buffer || size == 0) return 0;
    try {
        const std::optional<std::u16string> stored = ReadStoredValue(section, key, file);
        if (stored) return CopyToBuffer(*stored, buffer, size);
    } catch (const abi::__forced_unwind&) {
        throw;  // thread cancellation unwinds on
    } catch (...) {
        // Out of memory or a failure of the C++ library: the caller gets the default.
    }
    return CopyToBuffer(ViewOf(defaultValue), buffer, size);
}

TEVRANO_CATCHES_FORCED_UNWIND
CString _GetPrivateProfileValue(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPCWSTR file) {
    try {
        std::optional<std::u16string> stored = ReadStoredValue(section, key, file);
        if (stored) return CString(std::move(*stored));
        return CString(ViewOf(defaultValue));
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return CString();
    }
}

TEVRANO_CATCHES_FORCED_UNWIND
BOOL _WritePrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file) {
    WriteOutcome outcome;
    try {
        outcome = WriteSetting(section, key, value, file);
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (...) {
        outcome = WriteOutcome();
        outcome.failure = "out of memory";
    }
    if (outcome.stored) return TRUE;
    // Outside the guard above: an exception of the game's hook is the game's.
    ReportWriteFailure(file, NamesOf(section, key), outcome);
    return FALSE;
}
