#pragma once
// Cuts a file's bytes into lines without decoding them, so that every line can be written
// back byte for byte, including lines that are not valid text.
#include <QmrIniProcDetail/IniEncoding.h>

#include <string>
#include <string_view>
#include <vector>

namespace IniProc {

enum class LineEnd { None, Lf, CrLf, Cr };

struct RawLine {
    std::string bytes;            // the line in the file's encoding, without its line end
    LineEnd end = LineEnd::None;  // None only for a last line that has no line end
};

// Splits `body` (the bytes after the BOM) at CR LF, LF or a lone CR. A body that ends with a
// line end gives no empty line after it; an empty body gives no lines.
std::vector<RawLine> SplitLines(std::string_view body, FileEncoding encoding);

// The bytes of a line end in the given encoding.
std::string EncodeLineEnd(LineEnd end, FileEncoding encoding);

}  // namespace IniProc
