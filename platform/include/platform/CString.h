#pragma once
// CString: MFC's wide string, rebuilt over UTF-16 (char16_t) code units.
// Header-only, so a client in another module gets the same type without linking anything.
// Text crosses into POSIX as UTF-8 and into CEGUI as code points. Surrogate pairs survive
// both ways; an unpaired surrogate, an out-of-range code point or malformed UTF-8 becomes
// U+FFFD, never a crash.
#include <platform/Export.h>
#include <platform/WinTypes.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

class TEVRANO_API CString {
public:
    CString() = default;
    CString(const WCHAR* text) : m_str(text ? text : u"") {}
    // The first `length` code units of `text` (none when `length` is negative).
    CString(const WCHAR* text, int length)
        : m_str(text && length > 0 ? std::u16string(text, static_cast<std::size_t>(length)) : std::u16string()) {}
    CString(std::u16string text) : m_str(std::move(text)) {}
    CString(std::u16string_view text) : m_str(text) {}

    static CString FromUtf8(std::string_view utf8);
    static CString FromCodePoints(std::u32string_view codePoints);
    std::string ToUtf8() const;
    std::u32string ToCodePoints() const;

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    const WCHAR* GetString() const { return m_str.c_str(); }
    operator const WCHAR*() const { return m_str.c_str(); }
    // Throws std::out_of_range past the end (MFC asserts there).
    WCHAR GetAt(int index) const { return m_str.at(static_cast<std::size_t>(index)); }
    const std::u16string& Str() const { return m_str; }

    CString& operator=(const WCHAR* text) {
        m_str = text ? text : u"";
        return *this;
    }
    CString& operator+=(const CString& other) {
        m_str += other.m_str;
        return *this;
    }
    CString& operator+=(const WCHAR* text) {
        if (text) m_str += text;
        return *this;
    }
    CString& operator+=(WCHAR ch) {
        m_str += ch;
        return *this;
    }
    friend CString operator+(CString lhs, const CString& rhs) {
        lhs += rhs;
        return lhs;
    }
    friend CString operator+(CString lhs, const WCHAR* rhs) {
        lhs += rhs;
        return lhs;
    }
    friend CString operator+(const WCHAR* lhs, const CString& rhs) {
        CString out(lhs);
        out += rhs;
        return out;
    }
    // Without these, `text + u'x'` would pick pointer arithmetic through operator const WCHAR*.
    friend CString operator+(CString lhs, WCHAR ch) {
        lhs += ch;
        return lhs;
    }
    friend CString operator+(WCHAR ch, const CString& rhs) {
        CString out;
        out += ch;
        out += rhs;
        return out;
    }

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator==(const CString& a, const WCHAR* b) { return a.m_str == (b ? b : u""); }
    friend bool operator!=(const CString& a, const WCHAR* b) { return !(a == b); }
    friend bool operator==(const WCHAR* a, const CString& b) { return b == a; }
    friend bool operator!=(const WCHAR* a, const CString& b) { return !(b == a); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }

private:
    std::u16string m_str;
};

// ---- conversions (inline: part of the header-only type) ----

namespace platform_detail {
constexpr char32_t kReplacement = 0xFFFD;
inline bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
inline bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }

// Appends one code point as UTF-16; what is not a Unicode scalar value becomes U+FFFD.
inline void AppendUtf16(std::u16string& out, char32_t cp) {
    if (!IsScalarValue(cp)) cp = kReplacement;
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}
}  // namespace platform_detail

inline std::u32string CString::ToCodePoints() const {
    using namespace platform_detail;
    std::u32string out;
    out.reserve(m_str.size());
    for (std::size_t i = 0; i < m_str.size(); ++i) {
        const char32_t c = m_str[i];
        if (IsHighSurrogate(c) && i + 1 < m_str.size() && IsLowSurrogate(m_str[i + 1])) {
            out += 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(m_str[i + 1]) - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            out += kReplacement;
        } else {
            out += c;
        }
    }
    return out;
}

inline CString CString::FromCodePoints(std::u32string_view codePoints) {
    std::u16string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) platform_detail::AppendUtf16(out, cp);
    return CString(std::move(out));
}

inline std::string CString::ToUtf8() const {
    std::string out;
    out.reserve(m_str.size());
    for (char32_t cp : ToCodePoints()) {  // scalar values only: surrogates are already U+FFFD
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Malformed UTF-8 decodes to U+FFFD once per maximal ill-formed subsequence (the Unicode
// and WHATWG practice): stray continuation bytes, truncated, overlong or surrogate sequences
// and values past U+10FFFF. A byte that breaks a sequence starts the next one.
inline CString CString::FromUtf8(std::string_view utf8) {
    using platform_detail::kReplacement;
    std::u16string out;
    out.reserve(utf8.size());
    char32_t cp = 0;
    int needed = 0;
    unsigned char lower = 0x80;
    unsigned char upper = 0xBF;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        if (needed == 0) {
            ++i;
            if (b < 0x80) {
                out += static_cast<char16_t>(b);
            } else if (b >= 0xC2 && b <= 0xDF) {
                needed = 1;
                cp = b & 0x1Fu;
            } else if (b >= 0xE0 && b <= 0xEF) {
                if (b == 0xE0) lower = 0xA0;  // no overlong 3-byte forms
                if (b == 0xED) upper = 0x9F;  // no surrogates
                needed = 2;
                cp = b & 0x0Fu;
            } else if (b >= 0xF0 && b <= 0xF4) {
                if (b == 0xF0) lower = 0x90;  // no overlong 4-byte forms
                if (b == 0xF4) upper = 0x8F;  // nothing past U+10FFFF
                needed = 3;
                cp = b & 0x07u;
            } else {
                out += static_cast<char16_t>(kReplacement);
            }
            continue;
        }
        if (b < lower || b > upper) {  // the sequence is broken: this byte is read again
            out += static_cast<char16_t>(kReplacement);
            needed = 0;
            lower = 0x80;
            upper = 0xBF;
            continue;
        }
        ++i;
        lower = 0x80;
        upper = 0xBF;
        cp = (cp << 6) | (b & 0x3Fu);
        if (--needed == 0) platform_detail::AppendUtf16(out, cp);
    }
    if (needed != 0) out += static_cast<char16_t>(kReplacement);  // truncated at the end
    return CString(std::move(out));
}
