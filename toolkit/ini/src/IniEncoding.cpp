/*
 * Tells a file's encoding from its byte order mark and converts between its bytes and UTF-16 text.
 * Without a known mark the file is taken as UTF-8, with no guess from its content. Writing takes
 * two steps: the caller makes room for EncodedLength bytes, then EncodeTextTo fills it and returns
 * the position after the last byte, where the next piece can follow.
 */
#include <QmrIniProcDetail/IniEncoding.h>

#include <platform/CString.h>

namespace IniProc {

namespace {
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr char16_t kReplacement = 0xFFFD;
}  // namespace

FileEncoding DetectEncoding(std::string_view fileBytes) {
    // For a file shorter than the mark substr gives fewer bytes, so the comparison fails and an
    // empty file counts as plain UTF-8.
    if (fileBytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) return FileEncoding::Utf8WithBom;
    if (fileBytes.substr(0, kUtf16LeBom.size()) == kUtf16LeBom) return FileEncoding::Utf16LeWithBom;
    return FileEncoding::Utf8;
}

std::string_view ByteOrderMark(FileEncoding encoding) {
    switch (encoding) {
        case FileEncoding::Utf8WithBom: return kUtf8Bom;
        case FileEncoding::Utf16LeWithBom: return kUtf16LeBom;
        case FileEncoding::Utf8: break;
    }
    return {};
}

std::u16string DecodeText(std::string_view bytes, FileEncoding encoding) {
    if (encoding != FileEncoding::Utf16LeWithBom) return CString::FromUtf8(bytes).Str();
    std::u16string text;
    // Rounds up for a cut last unit: 5 bytes give 2 + 1 = 3 units, the last being U+FFFD.
    text.reserve(bytes.size() / 2 + bytes.size() % 2);
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const auto low = static_cast<unsigned char>(bytes[i]);
        const auto high = static_cast<unsigned char>(bytes[i + 1]);
        text += static_cast<char16_t>(low | (high << 8));
    }
    if (i < bytes.size()) text += kReplacement;
    return text;
}

std::size_t EncodedLength(std::u16string_view text, FileEncoding encoding) {
    if (encoding == FileEncoding::Utf16LeWithBom) return text.size() * 2;
    std::size_t bytes = 0;
    // Counts by code point, so a surrogate pair is one character of 4 bytes, not two of 3.
    platform_detail::ForEachCodePoint(text, [&bytes](char32_t cp) { bytes += platform_detail::Utf8Bytes(cp); });
    return bytes;
}

char* EncodeTextTo(char* out, std::u16string_view text, FileEncoding encoding) {
    if (encoding == FileEncoding::Utf16LeWithBom) {
        for (const char16_t unit : text) {
            *out++ = static_cast<char>(unit & 0xFF);
            *out++ = static_cast<char>(unit >> 8);
        }
        return out;
    }
    platform_detail::ForEachCodePoint(text, [&out](char32_t cp) {
        // The length ranges have to match Utf8Bytes, which sized the room. U+00E9 takes the
        // two-byte form: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
        if (cp < 0x80) {
            *out++ = static_cast<char>(cp);
        } else if (cp < 0x800) {
            *out++ = static_cast<char>(0xC0 | (cp >> 6));
            *out++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *out++ = static_cast<char>(0xE0 | (cp >> 12));
            *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            *out++ = static_cast<char>(0xF0 | (cp >> 18));
            *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
    });
    return out;
}

}  // namespace IniProc
