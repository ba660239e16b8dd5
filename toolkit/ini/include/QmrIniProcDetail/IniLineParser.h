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

// Positions into the parsed line, so the result stays valid when the line's string moves.
struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::size_t nameOffset = 0;  // section name or key, blanks trimmed
    std::size_t nameLength = 0;
    std::size_t valueOffset = 0;  // Entry: where the text after '=' begins

    std::u16string_view Name(std::u16string_view line) const { return line.substr(nameOffset, nameLength); }
    std::u16string_view ValueText(std::u16string_view line) const { return line.substr(valueOffset); }
};

ParsedLine ParseLine(std::u16string_view line);
// The same for a line's bytes in the file's encoding, without decoding them; the positions are
// byte offsets into `lineBytes`. Every character the reader looks for is ASCII, and decoding
// never turns other bytes into ASCII, so the answer is the one ParseLine gives for the decoded
// line.
ParsedLine ParseLineBytes(std::string_view lineBytes, FileEncoding encoding);

}  // namespace IniProc
