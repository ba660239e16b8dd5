/*
 * Holds the bytes of one settings file and finds, reads and edits entries directly in them, so
 * lines that an edit does not touch keep their comments, spacing and line ends. There is no index:
 * a lookup walks the lines from the start of the body, and the first matching section, then the
 * first matching key in it, wins. Lines and values are described by byte offsets into m_bytes,
 * which go stale as soon as an edit moves the bytes. Edits write in the file's own encoding,
 * either splicing text in through Put or closing gaps through RemoveLines.
 */
#include <QmrIniProcDetail/IniDocument.h>

#include <QmrIniProcDetail/IniCaseFold.h>
#include <QmrIniProcDetail/IniValueText.h>

#include <platform/CString.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace IniProc {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsBlankUnit(unsigned unit) { return unit == u' ' || unit == u'\t'; }
bool IsQuoteUnit(unsigned unit) { return unit == u'"' || unit == u'\''; }

// UTF-8 needs at least one byte and at most three for each UTF-16 unit it decodes to.
constexpr std::size_t kMaxUtf8BytesPerUnit = 3;

}  // namespace

IniDocument IniDocument::Parse(std::string_view fileBytes) { return ParseOwned(std::string(fileBytes)); }

// The encoding is detected before the bytes are moved away. The byte order mark stays in m_bytes
// and m_bodyStart skips it: 3 bytes for UTF-8, 2 for UTF-16, 0 without a mark.
IniDocument IniDocument::ParseOwned(std::string&& fileBytes) {
    IniDocument document;
    document.m_encoding = DetectEncoding(fileBytes);
    document.m_bodyStart = ByteOrderMark(document.m_encoding).size();
    document.m_bytes = std::move(fileBytes);
    return document;
}

// Visits lines until the visitor returns false. The number passed in is that of the line before
// the first one visited: 0 for the body start, the header's number for the lines after a header.
template <typename Visit>
void IniDocument::Walk(std::size_t from, int number, Visit&& visit) const {
    LineWalker walker(m_bytes, m_encoding, from);
    LineSpan span;
    while (walker.Next(span)) {
        if (!visit(Classify(span, ++number))) return;
    }
}

IniDocument::Line IniDocument::Classify(const LineSpan& span, int number) const {
    Line line;
    static_cast<LineSpan&>(line) = span;
    line.number = number;
    const ParsedLine parsed =
        ParseLineBytes(std::string_view(m_bytes).substr(span.begin, span.end - span.begin), m_encoding);
    line.kind = parsed.kind;
    // The parser's offsets count from the line's start; these count from the start of m_bytes.
    // Clamping to the line's end keeps begin <= end, so the lengths computed from them cannot
    // wrap.
    line.nameBegin = std::min(span.begin + parsed.nameOffset, span.end);
    line.nameEnd = std::min(line.nameBegin + parsed.nameLength, span.end);
    line.valueBegin = std::min(span.begin + parsed.valueOffset, span.end);
    return line;
}

// A unit is one byte in UTF-8 and a low-then-high byte pair in UTF-16, where 3D 00 gives 0x003D. A
// lone last byte reads as U+FFFD, which is neither a blank nor a quote.
unsigned IniDocument::UnitAt(std::size_t offset, std::size_t end) const {
    const auto byte = [this](std::size_t at) { return static_cast<unsigned char>(m_bytes[at]); };
    if (m_encoding != FileEncoding::Utf16LeWithBom) return byte(offset);
    if (offset + 1 >= end) return kReplacement;
    return byte(offset) | (byte(offset + 1) << 8);
}

bool IniDocument::NameWithin(const Line& line, std::size_t maxUnits, std::u16string& name) const {
    const std::size_t bytes = line.nameEnd - line.nameBegin;
    const std::size_t leastUnits =
        m_encoding == FileEncoding::Utf16LeWithBom ? (bytes + 1) / 2 : (bytes + kMaxUtf8BytesPerUnit - 1) / 3;
    // Rejects an overlong name before decoding it. In UTF-8, 10 bytes make at least (10 + 2) / 3 =
    // 4 units, so they cannot match a name of 3. The output name is left untouched then.
    if (leastUnits > maxUnits) return false;
    name = DecodeText(std::string_view(m_bytes).substr(line.nameBegin, bytes), m_encoding);
    return true;
}

bool IniDocument::NameIs(const Line& line, std::u16string_view name) const {
    std::u16string text;
    return NameWithin(line, name.size(), text) && EqualsIgnoreCase(text, name);
}

bool IniDocument::IsBlankLine(const LineSpan& line) const {
    const std::size_t width = UnitWidth();
    for (std::size_t at = line.begin; at < line.end; at += width) {
        if (!IsBlankUnit(UnitAt(at, line.end))) return false;
    }
    return true;
}

// Trims the blanks around the value, then at most one pair of equal quotes. Blanks inside the
// quotes survive, which is how a value with outer blanks can be stored. Differing quotes at the
// two ends stay part of the value.
IniDocument::ValueSpan IniDocument::SpanOfValue(const Line& line) const {
    const std::size_t width = UnitWidth();
    std::size_t begin = line.valueBegin;
    std::size_t end = line.end;
    while (begin < end && IsBlankUnit(UnitAt(begin, line.end))) begin += width;
    // The last unit starts at a multiple of the width from `begin` (a stray byte is one).
    const auto lastUnit = [&](std::size_t to) { return begin + ((to - begin - 1) / width) * width; };
    while (end > begin && IsBlankUnit(UnitAt(lastUnit(end), line.end))) end = lastUnit(end);
    if (end > begin) {
        // With width 2 and begin 10, an end of 14 gives 10 + (3 / 2) * 2 = 12, while an end of 15
        // gives 14, the stray byte.
        const std::size_t last = lastUnit(end);
        const unsigned first = UnitAt(begin, line.end);
        // A lone quote is first and last unit at once; last > begin keeps it as the value.
        if (last > begin && IsQuoteUnit(first) && UnitAt(last, line.end) == first) {
            begin += width;
            end = last;
        }
    }
    return ValueSpan{begin, end};
}

std::optional<IniDocument::Line> IniDocument::FindSection(std::u16string_view section) const {
    std::optional<Line> found;
    Walk(m_bodyStart, 0, [&](const Line& line) {
        if (line.kind != LineKind::Section || !NameIs(line, section)) return true;
        found = line;
        return false;
    });
    return found;
}

IniDocument::Place IniDocument::Find(std::u16string_view section, std::u16string_view key) const {
    Place place;
    const std::optional<Line> header = FindSection(section);
    if (!header) return place;
    place.sectionLine = header->number;
    // An empty key asks for the section alone, so the entry line and the value stay unset.
    if (key.empty()) return place;
    Walk(header->next, header->number, [&](const Line& line) {
        // The search ends at the next header, so a key in a later section of the same name is not
        // found.
        if (line.kind == LineKind::Section) return false;
        if (line.kind != LineKind::Entry || !NameIs(line, key)) return true;
        place.entryLine = line.number;
        place.value = SpanOfValue(line);
        return false;
    });
    return place;
}

IniDocument::ValueSpan IniDocument::UpToNul(ValueSpan span) const {
    if (m_encoding != FileEncoding::Utf16LeWithBom) {
        const void* nul = std::memchr(m_bytes.data() + span.begin, '\0', span.Size());
        if (nul) span.end = static_cast<std::size_t>(static_cast<const char*>(nul) - m_bytes.data());
        return span;
    }
    // Steps by whole units, because zero bytes can meet across two of them: 41 00 00 41 holds
    // 0x0041 and 0x4100 but no NUL.
    for (std::size_t at = span.begin; at + 1 < span.end; at += 2) {
        if (m_bytes[at] == '\0' && m_bytes[at + 1] == '\0') {
            span.end = at;
            break;
        }
    }
    return span;
}

std::u16string IniDocument::Decode(ValueSpan span) const {
    return DecodeText(std::string_view(m_bytes).substr(span.begin, span.Size()), m_encoding);
}

// An entry with nothing after its '=' gives an empty text, a missing one gives nullopt. The value
// is not cut at a NUL here; UpToNul does that for callers who want it.
std::optional<std::u16string> IniDocument::FindValue(std::u16string_view section, std::u16string_view key) const {
    const Place place = Find(section, key);
    if (!place.value) return std::nullopt;
    return Decode(*place.value);
}

int IniDocument::LineOf(std::u16string_view section, std::u16string_view key) const {
    const Place place = Find(section, key);
    return key.empty() ? place.sectionLine : place.entryLine;
}

namespace {

// Letters only, folded: what two names have in common when their digits are set aside.
std::u16string LettersFolded(std::u16string_view name) {
    std::u16string out;
    for (const char16_t ch : name) {
        if (ch < u'0' || ch > u'9') out += FoldCase(ch);
    }
    return out;
}

// The edit distance of two folded names, or limit + 1 once it is past `limit`.
std::size_t EditDistance(std::u16string_view a, std::u16string_view b, std::size_t limit) {
    // The difference in length is the least possible distance, so names too far apart need no
    // table.
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit) return limit + 1;
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // A single row of the usual table is kept: row[j] is the distance between the first i
        // units of a and the first j of b. The diagonal saves the previous row's value at j - 1,
        // which has been overwritten by then.
        std::size_t diagonal = row[0];
        row[0] = i;
        std::size_t best = row[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const std::size_t change = diagonal + (FoldCase(a[i - 1]) == FoldCase(b[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, change});
            diagonal = above;
            best = std::min(best, row[j]);
        }
        // The smallest value of a row does not shrink in later rows, so the final distance is past
        // the limit as well.
        if (best > limit) return limit + 1;
    }
    return row[b.size()];
}

// Two edits are enough for a swap of neighbours: "Widht" against "Width" counts as two changed
// letters.
constexpr std::size_t kSlips = 2;

}  // namespace

// Only names long enough to guess at.
bool IsNearMiss(std::u16string_view name, std::u16string_view wanted) {
    // With three units or fewer, two edits could turn the name into almost anything.
    if (wanted.size() <= kSlips + 1 || EqualsIgnoreCase(name, wanted)) return false;
    // "Item1" and "Item2" differ only in digits and count as separate names, not as a slip.
    if (LettersFolded(name) == LettersFolded(wanted)) return false;
    return EditDistance(name, wanted, kSlips) <= kSlips;
}

// The distance cannot exceed the longer length, so this limit is not passed and the result is
// exact.
std::size_t NameDistance(std::u16string_view a, std::u16string_view b) {
    return EditDistance(a, b, std::max(a.size(), b.size()));
}

std::vector<DocumentEntry> IniDocument::Entries() const {
    std::vector<DocumentEntry> entries;
    // Stays empty until the first header, so entries above it are listed with an empty section
    // name, although Find, which needs a header, does not reach them. Duplicates are listed too.
    std::u16string section;
    const auto nameOf = [this](const Line& line) {
        return DecodeText(std::string_view(m_bytes).substr(line.nameBegin, line.nameEnd - line.nameBegin), m_encoding);
    };
    Walk(m_bodyStart, 0, [&](const Line& line) {
        if (line.kind == LineKind::Section) section = nameOf(line);
        if (line.kind == LineKind::Entry) {
            entries.push_back({section, nameOf(line), Decode(SpanOfValue(line)), line.number});
        }
        return true;
    });
    return entries;
}

std::pair<std::u16string, int> IniDocument::NearKey(std::u16string_view section, std::u16string_view key) const {
    std::pair<std::u16string, int> near;
    const std::optional<Line> header = FindSection(section);
    if (!header) return near;
    Walk(header->next, header->number, [&](const Line& line) {
        if (line.kind == LineKind::Section) return false;
        std::u16string name;
        if (line.kind != LineKind::Entry || !NameWithin(line, key.size() + kSlips, name) || !IsNearMiss(name, key)) {
            return true;
        }
        near = {std::move(name), line.number};
        return false;
    });
    return near;
}

std::pair<std::u16string, int> IniDocument::NearSection(std::u16string_view section) const {
    std::pair<std::u16string, int> near;
    Walk(m_bodyStart, 0, [&](const Line& line) {
        std::u16string name;
        if (line.kind != LineKind::Section || !NameWithin(line, section.size() + kSlips, name) ||
            !IsNearMiss(name, section)) {
            return true;
        }
        near = {std::move(name), line.number};
        return false;
    });
    return near;
}

// New lines follow the file's own line ends; a file that has none yet gets CR LF.
LineEnd IniDocument::NewLineEnd() const {
    LineEnd end = LineEnd::CrLf;
    LineWalker walker(m_bytes, m_encoding, m_bodyStart);
    LineSpan span;
    while (walker.Next(span)) {
        // The first line end found decides, even when the file mixes several kinds.
        if (span.lineEnd != LineEnd::None) {
            end = span.lineEnd;
            break;
        }
    }
    return end;
}

// A line that is about to get a successor needs a line end of its own; only the last line can
// lack one. In a UTF-16 file the last line may end in half a code unit (a cut file): that half
// becomes the U+FFFD it already reads as, so the lines after it stay aligned and the line keeps
// its meaning.
void IniDocument::EndFinalLine() {
    const std::size_t size = m_bytes.size();
    if (size <= m_bodyStart) return;
    const bool wide = m_encoding == FileEncoding::Utf16LeWithBom;
    const bool odd = wide && (size - m_bodyStart) % 2 != 0;
    if (!odd) {
        const std::size_t last = size - UnitWidth();
        const unsigned unit = UnitAt(last, size);
        if (unit == u'\n' || unit == u'\r') return;
    }
    const LineEnd end = NewLineEnd();
    if (odd) {
        // Takes out the one stray byte and puts the two bytes of U+FFFD and the line end in its
        // place.
        Put(size - 1, 1, {std::u16string_view(&kReplacement, 1)}, end);
    } else {
        Put(size, 0, {}, end);
    }
}

// Replaces a byte range with the encoded pieces and a line end. The length is counted first so
// that m_bytes is resized once and the text encoded straight into the gap; EncodedLength and
// EncodeTextTo must therefore agree to the byte.
void IniDocument::Put(std::size_t at, std::size_t removed, std::initializer_list<std::u16string_view> pieces,
                      LineEnd end) {
    const std::string_view endBytes = EncodedLineEnd(end, m_encoding);
    std::size_t added = endBytes.size();
    for (const std::u16string_view piece : pieces) added += EncodedLength(piece, m_encoding);
    m_bytes.replace(at, removed, added, '\0');
    char* out = m_bytes.data() + at;
    for (const std::u16string_view piece : pieces) out = EncodeTextTo(out, piece, m_encoding);
    std::copy(endBytes.begin(), endBytes.end(), out);  // none for LineEnd::None
}

bool IniDocument::HoldsEncoded(std::size_t begin, std::size_t end,
                               std::initializer_list<std::u16string_view> pieces) const {
    std::size_t length = 0;
    for (const std::u16string_view piece : pieces) length += EncodedLength(piece, m_encoding);
    // Equal lengths also keep the reads below inside the range.
    if (length != end - begin) return false;
    // A code point at a time, so that nothing as long as the value is made to compare.
    std::size_t at = begin;
    bool same = true;
    for (const std::u16string_view piece : pieces) {
        if (m_encoding == FileEncoding::Utf16LeWithBom) {
            for (const char16_t unit : piece) {
                same = same && UnitAt(at, end) == unit;
                at += 2;
            }
            continue;
        }
        platform_detail::ForEachCodePoint(piece, [&](char32_t cp) {
            // The return skips just this code point; the rest still arrive and are ignored.
            if (!same) return;
            std::string encoded;
            platform_detail::AppendUtf8(encoded, cp);
            same = m_bytes.compare(at, encoded.size(), encoded) == 0;
            at += encoded.size();
        });
    }
    return same;
}

// Changes the first matching entry, or adds the key, and the section too if it is missing. False
// means that the entry already holds exactly this text and m_bytes is unchanged.
bool IniDocument::SetValue(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
    // Quoted when it would not read back as itself.
    const bool quoted = ValueFromFileText(value).size() != value.size();
    const std::u16string_view quote = quoted ? std::u16string_view(u"\"") : std::u16string_view();

    const std::optional<Line> header = FindSection(section);
    if (!header) {
        // Without this the new header would be joined to an unfinished last line.
        EndFinalLine();
        const LineEnd end = NewLineEnd();
        Put(m_bytes.size(), 0, {u"[", section, u"]"}, end);
        Put(m_bytes.size(), 0, {key, u"=", quote, value, quote}, end);
        return true;
    }

    std::optional<Line> entry;
    // Starting from the header puts the first key of an empty section right below it. With [A],
    // x=1, a blank line and [B], a new key of A goes after x=1 and the blank line still separates
    // the sections.
    LineSpan before = *header;  // the line a new key follows: the section's last non-blank one
    Walk(header->next, header->number, [&](const Line& line) {
        if (line.kind == LineKind::Section) return false;
        if (line.kind == LineKind::Entry && NameIs(line, key)) {
            entry = line;
            return false;
        }
        if (!IsBlankLine(line)) before = line;
        return true;
    });

    if (entry) {
        // Keep the key as spelled and the blanks after '='; only the value changes.
        std::size_t valueStart = entry->valueBegin;
        while (valueStart < entry->end && IsBlankUnit(UnitAt(valueStart, entry->end))) valueStart += UnitWidth();
        // The comparison runs to the line's end, so trailing blanks count as a difference and are
        // dropped by the rewrite.
        if (HoldsEncoded(valueStart, entry->end, {quote, value, quote})) return false;
        Put(valueStart, entry->end - valueStart, {quote, value, quote}, LineEnd::None);
        return true;
    }

    std::size_t insertAt = before.next;
    if (before.lineEnd == LineEnd::None) {  // the file's last line
        EndFinalLine();
        // EndFinalLine has lengthened the file, so the offset taken before it no longer marks the
        // end.
        insertAt = m_bytes.size();
    }
    Put(insertAt, 0, {key, u"=", quote, value, quote}, NewLineEnd());
    return true;
}

// The callback answers true to remove a line, false to keep it, and nullopt to stop, which keeps
// that line and everything after it.
template <typename Drop>
bool IniDocument::RemoveLines(std::size_t from, int number, Drop&& drop) {
    // Kept lines move down over the removed ones, behind the walk, which reads ahead of them.
    std::size_t kept = from;
    std::size_t rest = m_bytes.size();  // where the part kept as it is begins
    bool removed = false;
    Walk(from, number, [&](const Line& line) {
        const std::optional<bool> verdict = drop(line);
        if (!verdict) {
            rest = line.begin;
            return false;
        }
        if (*verdict) {
            removed = true;
        } else {
            // The ranges may overlap, hence memmove. The copy ends at or before line.next, so
            // lines still to be read are not disturbed.
            if (kept != line.begin)
                std::memmove(m_bytes.data() + kept, m_bytes.data() + line.begin, line.next - line.begin);
            kept += line.next - line.begin;
        }
        return true;
    });
    if (!removed) return false;
    // For three lines of 10 bytes with the middle one removed, kept is 20 and rest is 30, so the
    // last 10 bytes go. The size changes only now, after the walk over m_bytes has ended.
    m_bytes.erase(kept, rest - kept);
    return true;
}

// Removes every entry of that name in the first matching section; if a duplicate stayed, the next
// lookup would find it.
bool IniDocument::RemoveKey(std::u16string_view section, std::u16string_view key) {
    const std::optional<Line> header = FindSection(section);
    if (!header) return false;
    return RemoveLines(header->next, header->number, [&](const Line& line) -> std::optional<bool> {
        if (line.kind == LineKind::Section) return std::nullopt;
        return line.kind == LineKind::Entry && NameIs(line, key);
    });
}

// Covers all sections of that name, each from its header up to the next header, comments and blank
// lines included. Lines above the first header are kept.
bool IniDocument::RemoveSection(std::u16string_view section) {
    bool inside = false;
    return RemoveLines(m_bodyStart, 0, [&](const Line& line) -> std::optional<bool> {
        if (line.kind == LineKind::Section) inside = NameIs(line, section);
        return inside;
    });
}

}  // namespace IniProc
