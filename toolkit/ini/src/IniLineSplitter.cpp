/*
 * Cuts a file's bytes into lines ended by LF, CR or CRLF, and gives the bytes of such an end in
 * either encoding. Next finds the nearest break from m_pos, fills the span and moves m_pos past
 * the break, so the walk goes forward only.
 */
#include <QmrIniProcDetail/IniLineSplitter.h>

#include <cstring>

namespace IniProc {

namespace {

constexpr std::size_t kNotSearched = static_cast<std::size_t>(-2);
constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

// A UTF-16LE unit that is the ASCII character `ch`.
bool WideUnitIs(std::string_view bytes, std::size_t pos, char ch) { return bytes[pos] == ch && bytes[pos + 1] == '\0'; }

}  // namespace

LineWalker::LineWalker(std::string_view bytes, FileEncoding encoding, std::size_t from)
    : m_bytes(bytes),
      m_wide(encoding == FileEncoding::Utf16LeWithBom),
      m_pos(from),
      m_nextLf(kNotSearched),
      m_nextCr(kNotSearched) {}

// The cached hit is searched again once m_pos has passed it. Absence stays true because m_pos only
// grows; without that mark, a file with LF breaks alone would be scanned to its end for a CR at
// every line.
std::size_t LineWalker::NextByte(char byte, std::size_t& found) const {
    if (found == kNotSearched || (found != kAbsent && found < m_pos)) {
        const void* hit = std::memchr(m_bytes.data() + m_pos, byte, m_bytes.size() - m_pos);
        found = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - m_bytes.data()) : kAbsent;
    }
    return found == kAbsent ? m_bytes.size() : found;
}

// The position of the next CR or LF unit from m_pos; the end of the bytes when there is none.
std::size_t LineWalker::FindBreak() {
    if (!m_wide) {
        const std::size_t lf = NextByte('\n', m_nextLf);
        const std::size_t cr = NextByte('\r', m_nextCr);
        return lf < cr ? lf : cr;
    }
    // Steps by whole units from m_pos, so the 0x0A byte inside U+010A is not taken for a break.
    // The start must lie on a unit boundary.
    for (std::size_t pos = m_pos; pos + 2 <= m_bytes.size(); pos += 2) {
        if (WideUnitIs(m_bytes, pos, '\n') || WideUnitIs(m_bytes, pos, '\r')) return pos;
    }
    return m_bytes.size();
}

bool LineWalker::Next(LineSpan& line) {
    if (m_pos >= m_bytes.size()) return false;
    const std::size_t width = m_wide ? 2 : 1;
    const std::size_t at = FindBreak();
    line.begin = m_pos;
    line.end = at;
    if (at >= m_bytes.size()) {
        line.end = m_bytes.size();
        line.next = m_bytes.size();
        line.lineEnd = LineEnd::None;
    } else {
        const bool cr = m_bytes[at] == '\r';
        // For "a\r\nb" the break is at 1, 1 + 2 <= 4 allows the look at the LF, and next becomes
        // 3.
        const bool crlf = cr && at + 2 * width <= m_bytes.size() &&
                          (m_wide ? WideUnitIs(m_bytes, at + 2, '\n') : m_bytes[at + 1] == '\n');
        line.lineEnd = crlf ? LineEnd::CrLf : (cr ? LineEnd::Cr : LineEnd::Lf);
        line.next = at + (crlf ? 2 * width : width);
    }
    m_pos = line.next;
    return true;
}

std::string_view EncodedLineEnd(LineEnd end, FileEncoding encoding) {
    const bool wide = encoding == FileEncoding::Utf16LeWithBom;
    switch (end) {
        // The lengths are given because a string_view made from the literal alone would stop at
        // the first NUL.
        case LineEnd::Lf: return wide ? std::string_view("\n\0", 2) : std::string_view("\n");
        case LineEnd::CrLf: return wide ? std::string_view("\r\0\n\0", 4) : std::string_view("\r\n");
        case LineEnd::Cr: return wide ? std::string_view("\r\0", 2) : std::string_view("\r");
        case LineEnd::None: break;
    }
    return {};
}

}  // namespace IniProc
