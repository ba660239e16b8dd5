#pragma once
// CString: MFC's wide string, rebuilt over UTF-16 (char16_t) code units.
// Header-only, so a client in another module gets the same type without linking anything.
// Text crosses into POSIX as UTF-8 and into CEGUI as code points; an unpaired surrogate
// becomes U+FFFD on the way out, never a crash.
#include <platform/WinTypes.h>

#include <cstddef>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const WCHAR* text) : m_str(text ? text : u"") {}
    CString(const WCHAR* text, int length) : m_str(text ? std::u16string(text, static_cast<std::size_t>(length < 0 ? 0 : length)) : std::u16string()) {}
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
    WCHAR GetAt(int index) const { return m_str.at(static_cast<std::size_t>(index)); }
    const std::u16string& Str() const { return m_str; }

    CString& operator=(const WCHAR* text) { m_str = text ? text : u""; return *this; }
    CString& operator+=(const CString& other) { m_str += other.m_str; return *this; }
    CString& operator+=(WCHAR ch) { m_str += ch; return *this; }
    friend CString operator+(CString lhs, const CString& rhs) { lhs += rhs; return lhs; }

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator!=(const CString& a, const CString& b) { return a.m_str != b.m_str; }
    friend bool operator==(const CString& a, const WCHAR* b) { return a.m_str == (b ? b : u""); }
    friend bool operator!=(const CString& a, const WCHAR* b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }

private:
    std::u16string m_str;
};

// ---- conversions (inline: part of the header-only type) ----

namespace platform_detail {
constexpr char32_t kReplacement = 0xFFFD;
inline bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

inline void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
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
        char32_t c = m_str[i];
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
    for (char32_t cp : ToCodePoints()) {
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

// Malformed UTF-8 (stray continuation bytes, truncated or overlong sequences, surrogates,
// values past U+10FFFF) decodes to U+FFFD, one per bad sequence.
inline CString CString::FromUtf8(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    while (i < n) {
        const unsigned char b0 = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (b0 < 0x80) { out += static_cast<char16_t>(b0); ++i; continue; }
        if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; minimum = 0x80; }
        else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; minimum = 0x800; }
        else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; minimum = 0x10000; }
        else { platform_detail::AppendUtf16(out, platform_detail::kReplacement); ++i; continue; }
        std::size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= n || (static_cast<unsigned char>(utf8[j]) & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
        }
        if (!ok || cp < minimum) cp = platform_detail::kReplacement;
        platform_detail::AppendUtf16(out, cp);
        i = ok ? j : (j > i + 1 ? j : i + 1);
    }
    return CString(std::move(out));
}
