#pragma once
// Walks the lines of a file's bytes without decoding or copying them, so that every line can be
// written back byte for byte, including lines that are not valid text, and a file of any shape
// costs no memory per line. Lines end at CR LF, LF or a lone CR.
#include <QmrIniProcDetail/IniEncoding.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace IniProc {

enum class LineEnd { None, Lf, CrLf, Cr };

// One line, as offsets into the bytes walked.
struct LineSpan {
    std::size_t begin = 0;            // its first byte
    std::size_t end = 0;              // past its text, where its line end begins
    std::size_t next = 0;             // the next line's first byte (the end of the bytes after the last)
    LineEnd lineEnd = LineEnd::None;  // None only for a last line that has no line end
};

class LineWalker {
public:
    // Walks `bytes` from `from` (the first byte after the BOM, or a line's first byte). Bytes that
    // end with a line end give no empty line after it.
    LineWalker(std::string_view bytes, FileEncoding encoding, std::size_t from);
    // The next line; false when there is none.
    bool Next(LineSpan& line);

private:
    std::size_t FindBreak();
    std::size_t NextByte(char byte, std::size_t& found) const;

    std::string_view m_bytes;
    bool m_wide = false;
    std::size_t m_pos = 0;
    // Where the next LF and CR were found, so that each byte is searched once per walk, whatever
    // the mix of line ends.
    std::size_t m_nextLf;
    std::size_t m_nextCr;
};

// The bytes of a line end in the given encoding.
std::string_view EncodedLineEnd(LineEnd end, FileEncoding encoding);

}  // namespace IniProc
