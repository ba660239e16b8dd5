#include <QmrIniProcDetail/IniLineSplitter.h>

namespace IniProc {

namespace {

// The width of one code unit, and the unit at a position (ASCII line-break tests only).
std::size_t UnitWidth(FileEncoding encoding) { return encoding == FileEncoding::Utf16LeWithBom ? 2 : 1; }

char AsciiUnitAt(std::string_view body, std::size_t pos, std::size_t width) {
    if (width == 2 && body[pos + 1] != '\0') return '\0';
    return body[pos];
}

}  // namespace

std::vector<RawLine> SplitLines(std::string_view body, FileEncoding encoding) {
    const std::size_t width = UnitWidth(encoding);
    std::vector<RawLine> lines;
    std::size_t start = 0;
    std::size_t pos = 0;
    while (pos + width <= body.size()) {
        const char unit = AsciiUnitAt(body, pos, width);
        if (unit != '\r' && unit != '\n') {
            pos += width;
            continue;
        }
        RawLine line;
        line.bytes.assign(body.substr(start, pos - start));
        const bool crlf =
            unit == '\r' && pos + 2 * width <= body.size() && AsciiUnitAt(body, pos + width, width) == '\n';
        line.end = crlf ? LineEnd::CrLf : (unit == '\r' ? LineEnd::Cr : LineEnd::Lf);
        pos += crlf ? 2 * width : width;
        start = pos;
        lines.push_back(std::move(line));
    }
    if (start < body.size()) {
        RawLine last;
        last.bytes.assign(body.substr(start));
        lines.push_back(std::move(last));
    }
    return lines;
}

std::string EncodeLineEnd(LineEnd end, FileEncoding encoding) {
    std::string_view ascii;
    switch (end) {
        case LineEnd::Lf: ascii = "\n"; break;
        case LineEnd::CrLf: ascii = "\r\n"; break;
        case LineEnd::Cr: ascii = "\r"; break;
        case LineEnd::None: break;
    }
    if (encoding != FileEncoding::Utf16LeWithBom) return std::string(ascii);
    std::string wide;
    for (char ch : ascii) {
        wide += ch;
        wide += '\0';
    }
    return wide;
}

}  // namespace IniProc
