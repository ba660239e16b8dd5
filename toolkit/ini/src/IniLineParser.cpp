/*
 * Finds whether a line is a section header or a key entry, and gives the place of its name and
 * value as offsets instead of copies. One template scans code units for both byte and UTF-16LE
 * text; ParseLineBytes picks the view and turns unit positions back into byte positions.
 */
#include <QmrIniProcDetail/IniLineParser.h>

namespace IniProc {

namespace {

// Code units by index: UTF-8 bytes, or UTF-16LE bytes (a stray last byte is the U+FFFD it
// decodes to).
struct ByteUnits {
    std::string_view bytes;
    std::size_t size() const { return bytes.size(); }
    unsigned operator[](std::size_t i) const { return static_cast<unsigned char>(bytes[i]); }
};
struct WideByteUnits {
    std::string_view bytes;
    // Rounds up so that a stray last byte counts as a unit: 5 bytes give 3 units.
    std::size_t size() const { return (bytes.size() + 1) / 2; }
    unsigned operator[](std::size_t i) const {
        if (2 * i + 1 >= bytes.size()) return 0xFFFD;
        return static_cast<unsigned char>(bytes[2 * i]) | (static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    }
};

bool IsBlankUnit(unsigned unit) { return unit == u' ' || unit == u'\t'; }

// Positions in units.
template <typename Units>
ParsedLine Parse(const Units& line) {
    const std::size_t size = line.size();
    std::size_t begin = 0;
    while (begin < size && IsBlankUnit(line[begin])) ++begin;
    if (begin == size || line[begin] == u';' || line[begin] == u'#') return {};

    ParsedLine parsed;
    std::size_t nameBegin = 0;
    std::size_t nameEnd = 0;
    if (line[begin] == u'[') {
        // A missing ']' is tolerated: the name then runs to the last unit that is not blank. Text
        // after the first ']' is ignored.
        std::size_t end = size;
        while (end > begin && IsBlankUnit(line[end - 1])) --end;
        nameBegin = begin + 1;
        nameEnd = nameBegin;
        while (nameEnd < end && line[nameEnd] != u']') ++nameEnd;
        parsed.kind = LineKind::Section;
    } else {
        std::size_t equals = begin;
        while (equals < size && line[equals] != u'=') ++equals;
        if (equals == size) return {};
        nameBegin = begin;
        nameEnd = equals;
        parsed.kind = LineKind::Entry;
        parsed.valueOffset = equals + 1;
    }
    while (nameBegin < nameEnd && IsBlankUnit(line[nameBegin])) ++nameBegin;
    while (nameEnd > nameBegin && IsBlankUnit(line[nameEnd - 1])) --nameEnd;
    // A line such as "=x" has no key and gets the default result, while "[]" stays a section with
    // an empty name.
    if (parsed.kind == LineKind::Entry && nameBegin == nameEnd) return {};
    parsed.nameOffset = nameBegin;
    parsed.nameLength = nameEnd - nameBegin;
    return parsed;
}

}  // namespace

ParsedLine ParseLineBytes(std::string_view lineBytes, FileEncoding encoding) {
    if (encoding != FileEncoding::Utf16LeWithBom) return Parse(ByteUnits{lineBytes});
    ParsedLine parsed = Parse(WideByteUnits{lineBytes});
    // In UTF-16LE "a=1" has its value at unit 2, which is byte 4.
    parsed.nameOffset *= 2;
    parsed.nameLength *= 2;
    parsed.valueOffset *= 2;
    return parsed;
}

}  // namespace IniProc
