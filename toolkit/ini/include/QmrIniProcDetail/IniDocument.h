#pragma once
// A settings file held as its own bytes, once. Reading and changing it walk its lines in those
// bytes: nothing is decoded but the names compared and the value asked for, and nothing is kept
// per line, so a file of any shape costs its own size and little more, and every operation is
// one pass over it. A change rewrites only the bytes it must (a value after '=', a line added or
// removed), so the rest of the file is written back byte-identical. Duplicate sections and keys:
// the first occurrence is the one that counts.
#include <QmrIniProcDetail/IniEncoding.h>
#include <QmrIniProcDetail/IniLineParser.h>
#include <QmrIniProcDetail/IniLineSplitter.h>

#include <cstddef>
#include <initializer_list>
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
    // The same, taking the bytes over instead of copying them.
    static IniDocument ParseOwned(std::string&& fileBytes);

    FileEncoding Encoding() const { return m_encoding; }
    const std::string& Bytes() const { return m_bytes; }
    std::string Serialize() const { return m_bytes; }

    // Where a value lies among the file's bytes: the text after '=' without the blanks around it
    // and one pair of matching surrounding quotes.
    struct ValueSpan {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::size_t Size() const { return end - begin; }
    };
    // Where an entry is (names already trimmed): the 1-based lines of the first section of that
    // name and of the key's first line in it (0 when missing), and its value.
    struct Place {
        int sectionLine = 0;
        int entryLine = 0;
        std::optional<ValueSpan> value;
    };
    Place Find(std::u16string_view section, std::u16string_view key) const;
    // The span up to its first NUL character, where a value read by a caller ends.
    ValueSpan UpToNul(ValueSpan span) const;
    // The text of a span of this file's bytes.
    std::u16string Decode(ValueSpan span) const;

    // The value of `key` in the first section named `section`.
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
    // The caller has checked the names and the value with IniNameRules. Each change says
    // whether the bytes changed.
    bool SetValue(std::u16string_view section, std::u16string_view key, std::u16string_view value);
    // Removes every line of the key in the first section of that name.
    bool RemoveKey(std::u16string_view section, std::u16string_view key);
    // Removes every section of that name with all its lines.
    bool RemoveSection(std::u16string_view section);

private:
    struct Line : LineSpan {
        int number = 0;  // 1-based
        LineKind kind = LineKind::Other;
        std::size_t nameBegin = 0;  // section name or key, blanks trimmed
        std::size_t nameEnd = 0;
        std::size_t valueBegin = 0;  // Entry: the first byte after '='
    };

    // Calls visit(line) for each line from byte `from` (a line's first byte), numbering them on
    // from `number`, until visit returns false.
    template <typename Visit>
    void Walk(std::size_t from, int number, Visit&& visit) const;
    Line Classify(const LineSpan& span, int number) const;
    std::optional<Line> FindSection(std::u16string_view section) const;
    // The line's name decoded, when it can have at most `maxUnits` UTF-16 units; else false.
    bool NameWithin(const Line& line, std::size_t maxUnits, std::u16string& name) const;
    bool NameIs(const Line& line, std::u16string_view name) const;
    bool IsBlankLine(const LineSpan& line) const;
    ValueSpan SpanOfValue(const Line& line) const;
    std::size_t UnitWidth() const { return m_encoding == FileEncoding::Utf16LeWithBom ? 2 : 1; }
    // A code unit at a byte offset (a stray last byte of UTF-16 reads as U+FFFD).
    unsigned UnitAt(std::size_t offset, std::size_t end) const;
    LineEnd NewLineEnd() const;
    // Gives the file's last line a line end when it has none.
    void EndFinalLine();
    // Puts the encoded pieces, then `end`'s bytes, in place of the bytes [at, at + removed).
    void Put(std::size_t at, std::size_t removed, std::initializer_list<std::u16string_view> pieces, LineEnd end);
    // Whether the bytes [begin, end) are the encoded pieces.
    bool HoldsEncoded(std::size_t begin, std::size_t end, std::initializer_list<std::u16string_view> pieces) const;
    // Removes the lines from byte `from` on for which drop(line) says so, in one pass; drop may
    // return std::nullopt to keep the rest of the file as it is. Whether any line went.
    template <typename Drop>
    bool RemoveLines(std::size_t from, int number, Drop&& drop);

    FileEncoding m_encoding = FileEncoding::Utf8;
    std::size_t m_bodyStart = 0;  // past the BOM
    std::string m_bytes;
};

}  // namespace IniProc
