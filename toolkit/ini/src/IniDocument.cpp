#include <QmrIniProcDetail/IniDocument.h>

#include <QmrIniProcDetail/IniCaseFold.h>
#include <QmrIniProcDetail/IniValueText.h>

#include <algorithm>

namespace IniProc {

IniDocument IniDocument::Parse(std::string_view fileBytes) {
    IniDocument document;
    document.m_encoding = DetectEncoding(fileBytes);
    const std::string_view body = fileBytes.substr(ByteOrderMark(document.m_encoding).size());
    std::vector<RawLine> rawLines = SplitLines(body, document.m_encoding);
    document.m_lines.reserve(rawLines.size());
    for (RawLine& raw : rawLines) {
        Line line;
        line.text = DecodeText(raw.bytes, document.m_encoding);
        line.parsed = ParseLine(line.text);
        line.raw = std::move(raw);
        document.m_lines.push_back(std::move(line));
    }
    return document;
}

std::optional<std::u16string> IniDocument::FindValue(std::u16string_view section, std::u16string_view key) const {
    const std::size_t header = FindSection(section);
    if (header == kNone) return std::nullopt;
    const std::size_t entry = FindEntry(header, key);
    if (entry == kNone) return std::nullopt;
    const Line& line = m_lines[entry];
    return std::u16string(ValueFromFileText(line.parsed.ValueText(line.text)));
}

int IniDocument::LineOf(std::u16string_view section, std::u16string_view key) const {
    const std::size_t header = FindSection(section);
    if (header == kNone) return 0;
    const std::size_t line = key.empty() ? header : FindEntry(header, key);
    return line == kNone ? 0 : static_cast<int>(line + 1);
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
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit) return limit + 1;
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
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
        if (best > limit) return limit + 1;
    }
    return row[b.size()];
}

constexpr std::size_t kSlips = 2;

}  // namespace

// Only names long enough to guess at.
bool IsNearMiss(std::u16string_view name, std::u16string_view wanted) {
    if (wanted.size() <= kSlips + 1 || EqualsIgnoreCase(name, wanted)) return false;
    if (LettersFolded(name) == LettersFolded(wanted)) return false;
    return EditDistance(name, wanted, kSlips) <= kSlips;
}

std::size_t NameDistance(std::u16string_view a, std::u16string_view b) {
    return EditDistance(a, b, std::max(a.size(), b.size()));
}

std::vector<DocumentEntry> IniDocument::Entries() const {
    std::vector<DocumentEntry> entries;
    std::u16string_view section;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.parsed.kind == LineKind::Section) section = line.parsed.Name(line.text);
        if (line.parsed.kind != LineKind::Entry) continue;
        entries.push_back({std::u16string(section), std::u16string(line.parsed.Name(line.text)),
                           std::u16string(ValueFromFileText(line.parsed.ValueText(line.text))),
                           static_cast<int>(i + 1)});
    }
    return entries;
}

std::pair<std::u16string, int> IniDocument::NearKey(std::u16string_view section, std::u16string_view key) const {
    const std::size_t header = FindSection(section);
    if (header == kNone) return {};
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const Line& line = m_lines[i];
        if (line.parsed.kind != LineKind::Entry) continue;
        const std::u16string_view name = line.parsed.Name(line.text);
        if (IsNearMiss(name, key)) return {std::u16string(name), static_cast<int>(i + 1)};
    }
    return {};
}

std::pair<std::u16string, int> IniDocument::NearSection(std::u16string_view section) const {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.parsed.kind != LineKind::Section) continue;
        const std::u16string_view name = line.parsed.Name(line.text);
        if (IsNearMiss(name, section)) return {std::u16string(name), static_cast<int>(i + 1)};
    }
    return {};
}

void IniDocument::SetValue(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
    const std::u16string valueText = FileTextForValue(value);
    const std::size_t header = FindSection(section);
    if (header == kNone) {
        EndLastLineBefore(m_lines.size());
        const LineEnd end = NewLineEnd();
        m_lines.push_back(MakeLine(u"[" + std::u16string(section) + u"]", end));
        m_lines.push_back(MakeLine(std::u16string(key) + u"=" + valueText, end));
        return;
    }

    const std::size_t entry = FindEntry(header, key);
    if (entry != kNone) {
        // Keep the key as spelled and the blanks after '='; only the value changes.
        Line& line = m_lines[entry];
        std::size_t valueStart = line.parsed.valueOffset;
        while (valueStart < line.text.size() && IsBlank(line.text[valueStart])) ++valueStart;
        ReplaceText(line, line.text.substr(0, valueStart) + valueText);
        return;
    }

    std::size_t insertAt = SectionEnd(header);
    while (insertAt > header + 1 && TrimBlanks(m_lines[insertAt - 1].text).empty()) --insertAt;
    EndLastLineBefore(insertAt);
    const auto position = m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt);
    m_lines.insert(position, MakeLine(std::u16string(key) + u"=" + valueText, NewLineEnd()));
}

void IniDocument::RemoveKey(std::u16string_view section, std::u16string_view key) {
    const std::size_t header = FindSection(section);
    if (header == kNone) return;
    for (std::size_t entry = FindEntry(header, key); entry != kNone; entry = FindEntry(header, key)) {
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(entry));
    }
}

void IniDocument::RemoveSection(std::u16string_view section) {
    for (std::size_t header = FindSection(section); header != kNone; header = FindSection(section, header)) {
        const std::size_t end = SectionEnd(header);
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(header),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(end));
    }
}

std::string IniDocument::Serialize() const {
    std::string bytes(ByteOrderMark(m_encoding));
    for (const Line& line : m_lines) {
        bytes += line.raw.bytes;
        bytes += EncodeLineEnd(line.raw.end, m_encoding);
    }
    return bytes;
}

IniDocument::Line IniDocument::MakeLine(std::u16string text, LineEnd end) const {
    Line line;
    line.raw.end = end;
    ReplaceText(line, std::move(text));
    return line;
}

void IniDocument::ReplaceText(Line& line, std::u16string text) const {
    line.raw.bytes = EncodeText(text, m_encoding);
    line.text = std::move(text);
    line.parsed = ParseLine(line.text);
}

// New lines follow the file's own line ends; a file that has none yet gets CR LF.
LineEnd IniDocument::NewLineEnd() const {
    for (const Line& line : m_lines) {
        if (line.raw.end != LineEnd::None) return line.raw.end;
    }
    return LineEnd::CrLf;
}

std::size_t IniDocument::FindSection(std::u16string_view section, std::size_t from) const {
    for (std::size_t i = from; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.parsed.kind == LineKind::Section && EqualsIgnoreCase(line.parsed.Name(line.text), section)) return i;
    }
    return kNone;
}

std::size_t IniDocument::SectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < m_lines.size() && m_lines[i].parsed.kind != LineKind::Section) ++i;
    return i;
}

std::size_t IniDocument::FindEntry(std::size_t header, std::u16string_view key) const {
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const Line& line = m_lines[i];
        if (line.parsed.kind == LineKind::Entry && EqualsIgnoreCase(line.parsed.Name(line.text), key)) return i;
    }
    return kNone;
}

// A line that is about to get a successor needs a line end of its own. In a UTF-16 file the
// last line may end in half a code unit (a cut file): that half becomes the U+FFFD it
// already reads as, so the lines after it stay aligned and the line keeps its meaning.
void IniDocument::EndLastLineBefore(std::size_t index) {
    if (index == 0 || index > m_lines.size()) return;
    Line& previous = m_lines[index - 1];
    if (previous.raw.end != LineEnd::None) return;
    if (m_encoding == FileEncoding::Utf16LeWithBom && previous.raw.bytes.size() % 2 != 0) {
        previous.raw.bytes = EncodeText(previous.text, m_encoding);
    }
    previous.raw.end = NewLineEnd();
}

}  // namespace IniProc
