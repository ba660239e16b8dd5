/*
 * Turns collected problems into terminal text or JSON. Both writers walk the list in its given
 * order and escape strings only as they write them, so problems hold raw text. The text path
 * decodes UTF-8 sequence by sequence and replaces what a terminal could obey; the JSON path works
 * byte by byte and escapes only what JSON syntax demands. No state is kept between calls.
 */
#include "Report.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace screen_check {

namespace {

// "\x1b" for a byte, "\u009b" for a code point.
std::string Escape(unsigned value, bool codePoint) {
    // Room for the longest result: backslash, "u", eight hex digits and the terminator make 11.
    char text[12];
    if (codePoint) {
        std::snprintf(text, sizeof text, "\\u%04x", value);
    } else {
        std::snprintf(text, sizeof text, "\\x%02x", value);
    }
    return text;
}

// The length of the well-formed UTF-8 sequence at the start of `text` (no overlong forms, no
// surrogates, nothing past U+10FFFF), its code point in `codePoint`; 0 when it is not one.
std::size_t SequenceAt(std::string_view text, char32_t& codePoint) {
    // The cast keeps bytes from 0x80 up positive where char is signed. Reading byte 0 needs a
    // non-empty `text`, which the loop in Shown ensures.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // Bounds for the second byte, narrowed below for four lead bytes. ED A0 80 would decode to the
    // surrogate U+D800, but ED lowers the upper bound to 0x9F, so A0 is refused.
    unsigned char lower = 0x80;
    unsigned char upper = 0xBF;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        if (lead == 0xE0) lower = 0xA0;
        if (lead == 0xED) upper = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        if (lead == 0xF0) lower = 0x90;
        if (lead == 0xF4) upper = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (byte(i) < lower || byte(i) > upper) return 0;
        lower = 0x80;
        upper = 0xBF;
        // Each continuation byte adds six bits: C2 9B starts as 2, then (2 << 6) | 0x1B gives
        // 0x9B.
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }
    return length;
}

std::string Where(const Problem& p) {
    if (p.file.empty()) return "(game folder)";
    return p.line > 0 ? p.file + ":" + std::to_string(p.line) : p.file;
}

// A JSON string; the texts are UTF-8 already, so only quotes, backslashes and controls change.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    // Unsigned, or UTF-8 bytes could be negative and pass the test for controls below 0x20.
    for (const unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

}  // namespace

std::string Shown(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        char32_t codePoint = 0;
        const std::size_t length = SequenceAt(text, codePoint);
        // Only one byte is dropped, so decoding resumes at the very next one: E4 followed by "A"
        // gives "\xe4A".
        if (length == 0) {
            out += Escape(static_cast<unsigned char>(text[0]), false);
            text.remove_prefix(1);
            continue;
        }
        switch (codePoint) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (codePoint < 0x20 || codePoint == 0x7F) {
                    out += Escape(static_cast<unsigned>(codePoint), false);
                } else if (codePoint >= 0x80 && codePoint <= 0x9F) {
                    out += Escape(static_cast<unsigned>(codePoint), true);
                } else {
                    out.append(text.data(), length);
                }
        }
        text.remove_prefix(length);
    }
    return out;
}

void WriteText(std::ostream& out, const Problems& problems) {
    for (const Problem& p : problems) {
        // The file name passes through Shown too, so a newline in it cannot start a false line in
        // the report.
        out << Shown(Where(p)) << ": " << Shown(p.problem) << '\n';
        if (!p.found.empty()) out << "    found:    " << Shown(p.found) << '\n';
        if (!p.expected.empty()) out << "    expected: " << Shown(p.expected) << '\n';
        if (!p.fix.empty()) out << "    fix:      " << Shown(p.fix) << '\n';
    }
    if (!problems.empty()) {
        out << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
    }
}

void WriteJson(std::ostream& out, const Problems& problems) {
    out << "{\"problems\": [";
    for (std::size_t i = 0; i < problems.size(); ++i) {
        const Problem& p = problems[i];
        // The comma goes before each entry but the first, so none trails the last.
        out << (i ? ",\n  " : "\n  ") << "{\"file\": " << Quoted(p.file) << ", \"line\": " << p.line
            << ", \"kind\": " << Quoted(p.kind) << ", \"problem\": " << Quoted(p.problem)
            << ", \"found\": " << Quoted(p.found) << ", \"expected\": " << Quoted(p.expected)
            << ", \"fix\": " << Quoted(p.fix) << "}";
    }
    out << (problems.empty() ? "]}\n" : "\n]}\n");
}

}  // namespace screen_check
