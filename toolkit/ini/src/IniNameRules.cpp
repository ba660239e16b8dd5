/*
 * Refuses names and values that would add a line or be parsed as something else when the file is
 * read back. Both name checks expect text already trimmed of blanks.
 */
#include <QmrIniProcDetail/IniNameRules.h>

namespace IniProc {

namespace {

bool HasLineBreak(std::u16string_view text) { return text.find_first_of(u"\r\n") != std::u16string_view::npos; }

// Unpaired surrogates cannot be stored in a UTF-8 file and would not read back.
bool IsWellFormedUtf16(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsWritableSectionName(std::u16string_view trimmedName) {
    return !trimmedName.empty() && !HasLineBreak(trimmedName) && trimmedName.find(u']') == std::u16string_view::npos &&
           IsWellFormedUtf16(trimmedName);
}

bool IsWritableKey(std::u16string_view trimmedKey) {
    if (trimmedKey.empty() || HasLineBreak(trimmedKey)) return false;
    if (trimmedKey.find(u'=') != std::u16string_view::npos) return false;
    const char16_t first = trimmedKey.front();
    // At the start of a line these mark a section or a comment; later in a key they are allowed.
    if (first == u'[' || first == u';' || first == u'#') return false;
    return IsWellFormedUtf16(trimmedKey);
}

// An empty value passes, and so does one with '=', since the parser splits at the first one.
bool IsWritableValue(std::u16string_view value) { return !HasLineBreak(value) && IsWellFormedUtf16(value); }

}  // namespace IniProc
