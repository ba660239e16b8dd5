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
// Each conversion works out the exact length of its result first, reserves it once and fills it
// in one more pass, so it is linear in the text's length and allocates nothing it does not use.

namespace platform_detail {
constexpr char32_t kReplacement = 0xFFFD;
inline bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
inline bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }

// What is not a Unicode scalar value becomes U+FFFD.
inline char32_t ScalarOrReplacement(char32_t cp) { return IsScalarValue(cp) ? cp : kReplacement; }
inline std::size_t Utf16Units(char32_t scalar) { return scalar < 0x10000 ? 1 : 2; }
inline std::size_t Utf8Bytes(char32_t scalar) {
    return scalar < 0x80 ? 1 : scalar < 0x800 ? 2 : scalar < 0x10000 ? 3 : 4;
}

// Appends one code point as UTF-16; what is not a Unicode scalar value becomes U+FFFD.
inline void AppendUtf16(std::u16string& out, char32_t cp) {
    cp = ScalarOrReplacement(cp);
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

// Appends one Unicode scalar value as UTF-8.
inline void AppendUtf8(std::string& out, char32_t cp) {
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

// Calls emit(code point) for each code point of UTF-16 text: a surrogate pair gives one, an
// unpaired surrogate gives U+FFFD.
template <typename Emit>
void ForEachCodePoint(std::u16string_view text, Emit&& emit) {
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char32_t c = text[i];
        if (c < 0xD800 || c > 0xDFFF) {
            emit(c);
        } else if (IsHighSurrogate(c) && i + 1 < size && IsLowSurrogate(text[i + 1])) {
            emit(0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00));
            ++i;
        } else {
            emit(kReplacement);
        }
    }
}

// UTF-8 to code points, fed in pieces (a sequence may be split between two). Malformed UTF-8
// gives U+FFFD once per maximal ill-formed subsequence (the Unicode and WHATWG practice): stray
// continuation bytes, truncated, overlong or surrogate sequences and values past U+10FFFF. A
// byte that breaks a sequence starts the next one.
class Utf8Decoder {
public:
    template <typename Emit>
    void Feed(std::string_view utf8, Emit&& emit) {
        std::size_t i = 0;
        const std::size_t size = utf8.size();
        while (i < size) {
            const unsigned char b = static_cast<unsigned char>(utf8[i]);
            if (m_needed == 0) {
                // The common well-formed two- and three-byte sequences at once (none of the lead
                // bytes with narrower bounds for the second byte).
                if (b >= 0xC2 && b <= 0xDF && i + 1 < size && IsContinuation(utf8[i + 1])) {
                    emit(((b & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu));
                    i += 2;
                    continue;
                }
                if (b >= 0xE1 && b <= 0xEF && b != 0xED && i + 2 < size && IsContinuation(utf8[i + 1]) &&
                    IsContinuation(utf8[i + 2])) {
                    emit(((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                         (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu));
                    i += 3;
                    continue;
                }
                ++i;
                if (b < 0x80) {
                    emit(static_cast<char32_t>(b));
                } else if (b >= 0xC2 && b <= 0xDF) {
                    m_needed = 1;
                    m_cp = b & 0x1Fu;
                } else if (b >= 0xE0 && b <= 0xEF) {
                    if (b == 0xE0) m_lower = 0xA0;  // no overlong 3-byte forms
                    if (b == 0xED) m_upper = 0x9F;  // no surrogates
                    m_needed = 2;
                    m_cp = b & 0x0Fu;
                } else if (b >= 0xF0 && b <= 0xF4) {
                    if (b == 0xF0) m_lower = 0x90;  // no overlong 4-byte forms
                    if (b == 0xF4) m_upper = 0x8F;  // nothing past U+10FFFF
                    m_needed = 3;
                    m_cp = b & 0x07u;
                } else {
                    emit(kReplacement);
                }
                continue;
            }
            if (b < m_lower || b > m_upper) {  // the sequence is broken: this byte is read again
                emit(kReplacement);
                Reset();
                continue;
            }
            ++i;
            m_lower = 0x80;
            m_upper = 0xBF;
            m_cp = (m_cp << 6) | (b & 0x3Fu);
            if (--m_needed == 0) emit(m_cp);
        }
    }
    // The end of the text: a sequence cut short there gives U+FFFD.
    template <typename Emit>
    void Finish(Emit&& emit) {
        if (m_needed != 0) emit(kReplacement);
        Reset();
    }

private:
    static bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u; }
    void Reset() {
        m_needed = 0;
        m_lower = 0x80;
        m_upper = 0xBF;
    }

    char32_t m_cp = 0;
    int m_needed = 0;
    unsigned char m_lower = 0x80;
    unsigned char m_upper = 0xBF;
};

// Calls emit(code point) for each code point of UTF-8 text.
template <typename Emit>
void ForEachCodePoint(std::string_view utf8, Emit&& emit) {
    Utf8Decoder decoder;
    decoder.Feed(utf8, emit);
    decoder.Finish(emit);
}

// Appends UTF-8 text as UTF-16, reserving the exact room first.
inline void AppendUtf8AsUtf16(std::u16string& out, std::string_view utf8) {
    std::size_t units = 0;
    ForEachCodePoint(utf8, [&units](char32_t cp) { units += Utf16Units(cp); });
    out.reserve(out.size() + units);
    ForEachCodePoint(utf8, [&out](char32_t cp) { AppendUtf16(out, cp); });
}

// Appends UTF-16 text as UTF-8 (unpaired surrogates as U+FFFD), reserving the exact room first.
inline void AppendUtf16AsUtf8(std::string& out, std::u16string_view text) {
    std::size_t bytes = 0;
    ForEachCodePoint(text, [&bytes](char32_t cp) { bytes += Utf8Bytes(cp); });
    out.reserve(out.size() + bytes);
    ForEachCodePoint(text, [&out](char32_t cp) { AppendUtf8(out, cp); });
}
}  // namespace platform_detail

inline std::u32string CString::ToCodePoints() const {
    using namespace platform_detail;
    std::size_t count = 0;
    ForEachCodePoint(std::u16string_view(m_str), [&count](char32_t) { ++count; });
    std::u32string out;
    out.reserve(count);
    ForEachCodePoint(std::u16string_view(m_str), [&out](char32_t cp) { out += cp; });
    return out;
}

inline CString CString::FromCodePoints(std::u32string_view codePoints) {
    using namespace platform_detail;
    std::size_t units = 0;
    for (char32_t cp : codePoints) units += Utf16Units(ScalarOrReplacement(cp));
    std::u16string out;
    out.reserve(units);
    for (char32_t cp : codePoints) AppendUtf16(out, cp);
    return CString(std::move(out));
}

inline std::string CString::ToUtf8() const {
    std::string out;
    platform_detail::AppendUtf16AsUtf8(out, m_str);
    return out;
}

inline CString CString::FromUtf8(std::string_view utf8) {
    std::u16string out;
    platform_detail::AppendUtf8AsUtf16(out, utf8);
    return CString(std::move(out));
}
