// The two profile functions: read or change one key of a settings file.
#include <QmrIniProc/IniProc.h>

#include <QmrIniProcDetail/AtomicFileReplace.h>
#include <QmrIniProcDetail/IniDocument.h>
#include <QmrIniProcDetail/IniFileRead.h>
#include <QmrIniProcDetail/IniReadCache.h>
#include <QmrIniProcDetail/IniNameRules.h>
#include <QmrIniProcDetail/IniValueText.h>

#include <platform/WindowsPath.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace IniProc;

std::u16string_view ViewOf(LPCWSTR text) { return text ? std::u16string_view(text) : std::u16string_view(); }

// A stored value ends at a NUL byte, as the caller's C string would.
std::u16string_view UpToNul(std::u16string_view text) { return text.substr(0, text.find(u'\0')); }

// Copies at most size - 1 characters and the NUL; never splits a surrogate pair.
DWORD CopyToBuffer(std::u16string_view text, LPWSTR buffer, DWORD size) noexcept {
    if (!buffer || size == 0) return 0;
    std::size_t count = text.size() < size ? text.size() : static_cast<std::size_t>(size - 1);
    if (count > 0 && count < text.size() && text[count - 1] >= 0xD800 && text[count - 1] <= 0xDBFF) --count;
    for (std::size_t i = 0; i < count; ++i) buffer[i] = text[i];
    buffer[count] = u'\0';
    return static_cast<DWORD>(count);
}

std::optional<std::u16string> ReadStoredValue(LPCWSTR section, LPCWSTR key, LPCWSTR file) {
    if (!section || !key || !file || !*file) return std::nullopt;
    const std::string path = ToPosixPath(CString(file));
    if (const std::shared_ptr<const IniDocument> cached = CachedDocument(path)) {
        return cached->FindValue(TrimBlanks(section), TrimBlanks(key));
    }
    std::string bytes;
    if (ReadWholeFile(path, bytes) != ReadResult::Ok) return std::nullopt;
    return IniDocument::Parse(bytes).FindValue(TrimBlanks(section), TrimBlanks(key));
}

bool IsWritableRequest(std::u16string_view section, LPCWSTR key, LPCWSTR value) {
    if (!IsWritableSectionName(section)) return false;
    if (key && !IsWritableKey(TrimBlanks(key))) return false;
    return !value || IsWritableValue(value);
}

void ApplyWrite(IniDocument& document, std::u16string_view section, LPCWSTR key, LPCWSTR value) {
    if (!key) {
        document.RemoveSection(section);
    } else if (!value) {
        document.RemoveKey(section, TrimBlanks(key));
    } else {
        document.SetValue(section, TrimBlanks(key), value);
    }
}

BOOL WriteProfileValue(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file) {
    if (!section || !file || !*file) return FALSE;
    const std::u16string_view sectionName = TrimBlanks(section);
    if (!IsWritableRequest(sectionName, key, value)) return FALSE;

    const std::string path = ToPosixPath(CString(file));
    // Whatever happens to the file now, a read in an open IniReadScope reads it again.
    struct Forget {
        const std::string& path;
        ~Forget() { ForgetCachedDocument(path); }
    } forget{path};
    ForgetCachedDocument(path);
    std::string original;
    const ReadResult read = ReadWholeFile(path, original);
    if (read == ReadResult::Failed) return FALSE;
    const bool isDeletion = !key || !value;
    if (read == ReadResult::Missing && isDeletion) return TRUE;

    IniDocument document = read == ReadResult::Ok ? IniDocument::Parse(original) : IniDocument();
    ApplyWrite(document, sectionName, key, value);
    const std::string updated = document.Serialize();
    if (read == ReadResult::Ok && updated == original) return TRUE;
    return ReplaceFileAtomically(path, updated) == kReplaceOk ? TRUE : FALSE;
}

}  // namespace

DWORD _GetPrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue,
                               LPWSTR buffer, DWORD size, LPCWSTR file) {
    if (!buffer || size == 0) return 0;
    try {
        const std::optional<std::u16string> stored = ReadStoredValue(section, key, file);
        if (stored) return CopyToBuffer(UpToNul(*stored), buffer, size);
    } catch (...) {
        // Out of memory or a failure of the C++ library: the caller gets the default.
    }
    return CopyToBuffer(ViewOf(defaultValue), buffer, size);
}

BOOL _WritePrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file) {
    try {
        return WriteProfileValue(section, key, value, file);
    } catch (...) {
        return FALSE;
    }
}
