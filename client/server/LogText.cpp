/*
 * Walks the text once and decides for each character whether to copy or escape it. Bytes from 0x80
 * up go through DecodeUtf8, whose result says how far to advance; ASCII is handled a byte at a
 * time. A malformed sequence costs only its first byte, so decoding resumes at the very next one.
 */
#include "LogText.h"

#include <cstdio>

namespace tevrano::sample {
namespace {

// The length of the well-formed UTF-8 sequence at `at` and its code point; 0 when there is none.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& codePoint) {
    // Where char is signed, bytes from 0x80 up would otherwise compare as negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t minimum = 0;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() - at < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0u) != 0x80u) return 0;
        // Each continuation byte adds six bits: E4 B8 AD gives 0x4, 0x138, then 0x4E2D.
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3Fu);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // The minimum catches overlong forms: E0 80 AF decodes to 0x2F, below 0x800, and is refused.
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) return 0;
    return length;
}

bool IsInvisibleOrReordering(char32_t c) {
    return (c >= 0x80 && c <= 0x9F) || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

// "\xNN" for a byte, "\u{XXXX}" for a code point.
void AppendHex(std::string& out, unsigned value, bool codePoint) {
    char buffer[16];
    if (codePoint)
        std::snprintf(buffer, sizeof buffer, "\\u{%04X}", value);
    else
        std::snprintf(buffer, sizeof buffer, "\\x%02X", value);
    out += buffer;
}

}  // namespace

std::string EscapeForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            char32_t codePoint = 0;
            const std::size_t length = DecodeUtf8(text, at, codePoint);
            if (length == 0) {
                AppendHex(out, c, false);
                ++at;
            } else {
                if (IsInvisibleOrReordering(codePoint))
                    AppendHex(out, codePoint, true);
                else
                    out.append(text.substr(at, length));
                at += length;
            }
            continue;
        }
        // Advanced before the switch, because its cases continue the outer loop directly.
        ++at;
        switch (c) {
            case '\\': out += "\\\\"; continue;
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            case '\t': out += "\\t"; continue;
            default: break;
        }
        if (c < 0x20 || c == 0x7F || c == '\'')
            AppendHex(out, c, false);
        else
            out += static_cast<char>(c);
    }
    return out;
}

}  // namespace tevrano::sample
