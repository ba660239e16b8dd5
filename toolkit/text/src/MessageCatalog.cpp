/*
 * Turns the bytes of a gettext .mo catalog into a table from original to translated text and looks
 * texts up in it. Parse checks size, magic number, revision and table bounds in that order, then
 * walks the two string tables in step, pairing entry i of one with entry i of the other. Words
 * reads the integers in the byte order the magic number reveals, StringAt bounds each string and
 * IsUtf8 vets the translations. Entries gather in a local catalog that is handed over only at the
 * end, so a failed Parse leaves the caller without translations rather than with half of them.
 */
#include <QmrGuiText/MessageCatalog.h>

#include <cstdint>

namespace GUI {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
// A big-endian file starts with the bytes 95 04 12 de, which read as little-endian give this
// value.
constexpr std::uint32_t kMagicSwapped = 0xde120495;
constexpr std::size_t kHeaderBytes = 28;
constexpr std::size_t kEntryBytes = 8;  // a string's length and offset

// The file's 32-bit words in its own byte order.
class Words {
public:
    Words(std::string_view bytes, bool bigEndian) : m_bytes(bytes), m_bBigEndian(bigEndian) {}

    // Does no bounds check: offset + 4 must not pass the end. Parse ensures that for the header
    // and for both tables before it reads them.
    std::uint32_t At(std::size_t offset) const {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(m_bytes[offset + i]));
            value |= byte << (m_bBigEndian ? 8 * (3 - i) : 8 * i);
        }
        return value;
    }

private:
    std::string_view m_bytes;
    bool m_bBigEndian = false;
};

// The string a table entry names, when it lies inside the file with its terminating NUL.
bool StringAt(std::string_view bytes, const Words& words, std::size_t entry, std::string_view& text) {
    // Held in 64 bits so that the sum of two 32-bit values cannot wrap round and pass the bounds
    // check. A sum equal to the size fails too, since the NUL has to stand at that position.
    const std::uint64_t length = words.At(entry);
    const std::uint64_t offset = words.At(entry + 4);
    if (offset + length >= bytes.size() || bytes[offset + length] != '\0') return false;
    text = bytes.substr(offset, length);
    return true;
}

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t more = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            cp = lead & 0x07;
        } else {
            return false;
        }
        // The last continuation byte stands at i + more, so that index must exist.
        if (i + more >= text.size()) return false;  // cut short at the end
        for (std::size_t k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Refuses overlong forms: E0 80 80 has valid continuation bytes but decodes to 0, below
        // 0x800.
        const char32_t smallest = more == 1 ? 0x80 : more == 2 ? 0x800 : 0x10000;
        if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += more + 1;
    }
    return true;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The charset the header entry's Content-Type names ("" when it names none).
std::string HeaderCharset(std::string_view header) {
    constexpr std::string_view kKey = "charset=";
    std::string lowered;
    for (char c : header) lowered += Lower(c);
    const auto at = lowered.find(kKey);
    if (at == std::string::npos) return "";
    std::string charset;
    for (std::size_t i = at + kKey.size(); i < lowered.size(); ++i) {
        const char c = lowered[i];
        if (c == '\n' || c == ';' || c == ' ' || c == '\t' || c == '\r') break;
        charset += c;
    }
    return charset;
}

}  // namespace

bool MessageCatalog::Parse(std::string_view bytes, MessageCatalog& catalog, std::string& why) {
    catalog.m_translations.clear();
    if (bytes.size() < kHeaderBytes) {
        why = "shorter than a catalog's header";
        return false;
    }
    const Words littleEndian(bytes, false);
    const std::uint32_t magic = littleEndian.At(0);
    if (magic != kMagic && magic != kMagicSwapped) {
        why = "not a gettext catalog (.mo): no magic number";
        return false;
    }
    const Words words(bytes, magic == kMagicSwapped);
    // The upper 16 bits are the major revision: 0 and 1 are read, whatever the minor one.
    if ((words.At(4) >> 16) > 1) {
        why = "a catalog revision this reader does not know";
        return false;
    }
    // 64 bits again: a count of 0x20000000 times 8 would be 0 in 32 bits and pass the check below.
    const std::uint64_t count = words.At(8);
    const std::uint64_t originals = words.At(12);
    const std::uint64_t translations = words.At(16);
    if (originals + count * kEntryBytes > bytes.size() || translations + count * kEntryBytes > bytes.size()) {
        why = "its string tables reach past the end of the file";
        return false;
    }
    MessageCatalog read;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string_view id;
        std::string_view text;
        if (!StringAt(bytes, words, originals + i * kEntryBytes, id) ||
            !StringAt(bytes, words, translations + i * kEntryBytes, text)) {
            why = "a string lies past the end of the file or has no NUL after it";
            return false;
        }
        // The entry with the empty id is the catalog's header, so it is checked for its charset
        // and never stored as a text.
        if (id.empty()) {
            const std::string charset = HeaderCharset(text);
            if (!charset.empty() && charset != "utf-8" && charset != "utf8") {
                why = "its character set is " + charset + ", not UTF-8 (msgconv -t UTF-8 converts the .po file)";
                return false;
            }
            continue;
        }
        // Plural entries hold a second id after a NUL, context entries a context before \x04.
        if (id.find('\0') != std::string_view::npos || id.find('\x04') != std::string_view::npos) continue;
        // One unusable translation does not fail the catalog: Find then returns null for it and Tr
        // shows the original.
        if (text.empty() || text.find('\0') != std::string_view::npos || !IsUtf8(text)) continue;
        read.m_translations.emplace(std::string(id), std::string(text));
    }
    catalog = std::move(read);
    return true;
}

// The pointer leads into this catalog's own table, so it holds only while the catalog lives and is
// not parsed into again.
const std::string* MessageCatalog::Find(std::string_view id) const {
    const auto found = m_translations.find(std::string(id));
    return found == m_translations.end() ? nullptr : &found->second;
}

}  // namespace GUI
