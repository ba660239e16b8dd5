#pragma once
// What one decoded line of a settings file means to the reader.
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

}  // namespace IniProc
