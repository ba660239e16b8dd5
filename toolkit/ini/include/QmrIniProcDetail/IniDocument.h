#pragma once
// A settings file held line by line. Every line keeps its original bytes and line end; a
// change re-encodes only the lines it touches, so the rest of the file is written back
// byte-identical. Duplicate sections and keys: the first occurrence is the one that counts.
#include <QmrIniProcDetail/IniEncoding.h>
#include <QmrIniProcDetail/IniLineParser.h>
#include <QmrIniProcDetail/IniLineSplitter.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace IniProc {

// The rule NearKey and NearSection use: whether `name` looks like a slip of the pen for
// `wanted` (at most two letters added, left out or changed, ignoring case; names that differ
// only in their digits are different names).
bool IsNearMiss(std::u16string_view name, std::u16string_view wanted);
// The number of letters to add, leave out or change to make one name the other, ignoring case.
std::size_t NameDistance(std::u16string_view a, std::u16string_view b);

// One "key=value" line of a document, with the section it stands in.
struct DocumentEntry {
    std::u16string section;  // "" before the first section header
    std::u16string key;
    std::u16string value;  // as a read gives it
    int line = 0;          // 1-based
};

class IniDocument {
public:
    // An empty new file: UTF-8 without BOM, CR LF line ends.
    IniDocument() = default;
    // Any bytes at all; what cannot be understood is kept as it is.
    static IniDocument Parse(std::string_view fileBytes);

    FileEncoding Encoding() const { return m_encoding; }

    // The value of `key` in the first section named `section` (names already trimmed).
    std::optional<std::u16string> FindValue(std::u16string_view section, std::u16string_view key) const;
    // The 1-based line of that entry (of the section's header when `key` is empty); 0 when
    // there is none.
    int LineOf(std::u16string_view section, std::u16string_view key) const;
    // For a key the section lacks: the first key of that section that looks like a slip of the
    // pen for it (at most two letters added, left out or changed, ignoring case; names that
    // differ only in their digits, such as Image0 and Image1, are different names), with its
    // 1-based line. Empty and 0 when there is none.
    std::pair<std::u16string, int> NearKey(std::u16string_view section, std::u16string_view key) const;
    // The same for a section the file lacks: the first section header that looks like a slip
    // of the pen for it, with its line.
    std::pair<std::u16string, int> NearSection(std::u16string_view section) const;
    // Every entry line in file order, duplicates included.
    std::vector<DocumentEntry> Entries() const;

    // Sets the key in the first section of that name; a missing key goes after the last
    // non-blank line of that section, a missing section is appended at the end of the file.
    // The caller has checked the names and the value with IniNameRules.
    void SetValue(std::u16string_view section, std::u16string_view key, std::u16string_view value);
    // Removes every line of the key in the first section of that name.
    void RemoveKey(std::u16string_view section, std::u16string_view key);
    // Removes every section of that name with all its lines.
    void RemoveSection(std::u16string_view section);

    std::string Serialize() const;

private:
    struct Line {
        RawLine raw;
        std::u16string text;
        ParsedLine parsed;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    Line MakeLine(std::u16string text, LineEnd end) const;
    void ReplaceText(Line& line, std::u16string text) const;
    LineEnd NewLineEnd() const;
    std::size_t FindSection(std::u16string_view section, std::size_t from = 0) const;
    std::size_t SectionEnd(std::size_t header) const;
    std::size_t FindEntry(std::size_t header, std::u16string_view key) const;
    void EndLastLineBefore(std::size_t index);

    FileEncoding m_encoding = FileEncoding::Utf8;
    std::vector<Line> m_lines;
};

}  // namespace IniProc
