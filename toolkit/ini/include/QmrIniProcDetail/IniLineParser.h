#pragma once
// What one line of a settings file means to the reader.
#include <QmrIniProcDetail/IniEncoding.h>

#include <cstddef>
#include <string_view>

namespace IniProc {

enum class LineKind {
    Other,    // blank, comment (';' or '#' first), or text the reader does not understand
    Section,  // "[name]"; without ']' the rest of the line is the name
    Entry     // "key=value"; the key is the text before the first '='
};

// Positions into the parsed line: byte offsets.
struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::size_t nameOffset = 0;  // section name or key, blanks trimmed
    std::size_t nameLength = 0;
    std::size_t valueOffset = 0;  // Entry: where the text after '=' begins
};

// A line's bytes in the file's encoding, read without decoding them: every character the reader
// looks for is ASCII, and decoding never turns other bytes into ASCII, so the answer is the one
// the decoded line gives (a stray last byte of UTF-16 is the U+FFFD it decodes to).
ParsedLine ParseLineBytes(std::string_view lineBytes, FileEncoding encoding);

}  // namespace IniProc
