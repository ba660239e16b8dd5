#include <QmrIniProcDetail/IniEntryLookup.h>

#include <QmrIniProcDetail/IniDocument.h>
#include <QmrIniProcDetail/IniKeyAudit.h>
#include <QmrIniProcDetail/IniLimits.h>
#include <QmrIniProcDetail/IniReadCache.h>
#include <QmrIniProcDetail/IniValueText.h>

#include <platform/RegularFileRead.h>
#include <platform/WindowsPath.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace IniProc {

namespace {

// Values up to this size are decoded from the bytes read; longer ones from the file itself.
constexpr std::size_t kPieceBytes = 64 * 1024;

// Calls use(piece) for each piece of the bytes [begin, end) of the open file, in order, each a
// whole number of UTF-16 units. False when a read failed.
template <typename Use>
bool ForEachPiece(const RegularFileReader& reader, std::size_t begin, std::size_t end, std::string& buffer, Use&& use) {
    buffer.resize(kPieceBytes);
    for (std::size_t at = begin; at < end;) {
        const std::size_t want = end - at < kPieceBytes ? end - at : kPieceBytes;
        const long long got = reader.ReadAt(at, buffer.data(), want);
        if (got < 0) return false;
        if (got == 0) break;  // the file was cut meanwhile: what is there is the value
        use(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        at += static_cast<std::size_t>(got);
    }
    return true;
}

// The text of the bytes [begin, end) of the open file: counted in one pass, reserved once and
// decoded in a second, a piece at a time.
std::u16string DecodeFromFile(const RegularFileReader& reader, std::size_t begin, std::size_t end,
                              FileEncoding encoding) {
    std::string buffer;
    std::u16string text;
    if (encoding == FileEncoding::Utf16LeWithBom) {
        text.reserve((end - begin + 1) / 2);
        ForEachPiece(reader, begin, end, buffer, [&](std::string_view piece) { text += DecodeText(piece, encoding); });
        return text;
    }
    std::size_t units = 0;
    platform_detail::Utf8Decoder counter;
    const auto count = [&units](char32_t cp) { units += platform_detail::Utf16Units(cp); };
    if (!ForEachPiece(reader, begin, end, buffer, [&](std::string_view piece) { counter.Feed(piece, count); })) {
        return text;
    }
    counter.Finish(count);
    text.reserve(units);
    platform_detail::Utf8Decoder decoder;
    const auto append = [&text](char32_t cp) { platform_detail::AppendUtf16(text, cp); };
    ForEachPiece(reader, begin, end, buffer, [&](std::string_view piece) { decoder.Feed(piece, append); });
    decoder.Finish(append);
    return text;
}

}  // namespace

EntryLookup ReadEntry(const std::string& posixPath, std::u16string_view section, std::u16string_view key,
                      bool nearNames) {
    EntryLookup lookup;
    // Inside an IniReadScope a small file read for an earlier lookup is used while it is
    // unchanged; otherwise (or when it cannot be read) it is read here, which also tells why.
    const std::shared_ptr<const IniDocument> cached = CachedDocument(posixPath);
    RegularFileReader reader;
    std::optional<IniDocument> read;
    if (!cached) {
        lookup.fileStatus = reader.Open(posixPath, kMaxSettingsFileBytes);
        std::string bytes;
        if (lookup.fileStatus == FileReadStatus::Ok) lookup.fileStatus = reader.ReadAll(bytes);
        if (lookup.fileStatus != FileReadStatus::Ok) {
            lookup.status =
                lookup.fileStatus == FileReadStatus::Missing ? EntryStatus::FileMissing : EntryStatus::FileUnreadable;
            return lookup;
        }
        read.emplace(IniDocument::ParseOwned(std::move(bytes)));
    }
    const IniDocument& document = cached ? *cached : *read;
    const IniDocument::Place place = document.Find(section, key);
    if (place.sectionLine == 0) {
        lookup.status = EntryStatus::SectionMissing;
        if (nearNames) std::tie(lookup.nearName, lookup.nearLine) = document.NearSection(section);
        return lookup;
    }
    if (!place.value) {
        lookup.status = EntryStatus::KeyMissing;
        lookup.line = place.sectionLine;
        if (nearNames) std::tie(lookup.nearName, lookup.nearLine) = document.NearKey(section, key);
        return lookup;
    }
    lookup.status = EntryStatus::Found;
    lookup.line = place.entryLine;
    const IniDocument::ValueSpan value = document.UpToNul(*place.value);
    if (cached || value.Size() <= kPieceBytes) {
        lookup.value = document.Decode(value);
        return lookup;
    }
    // The file's bytes go before the value's text is made.
    const FileEncoding encoding = document.Encoding();
    read.reset();
    lookup.value = DecodeFromFile(reader, value.begin, value.end, encoding);
    return lookup;
}

EntryLookup LookUpEntry(const CString& file, const CString& section, const CString& key) {
    // The file as a Windows folder would find it, in another case if need be.
    ResolvedWindowsPath path = ResolveWindowsPath(file);
    NoteEntryAsked(path.posixPath, file.Str(), section.Str(), key.Str());
    EntryLookup lookup = ReadEntry(path.posixPath, TrimBlanks(section.Str()), TrimBlanks(key.Str()), true);
    lookup.path = std::move(path);
    return lookup;
}

}  // namespace IniProc
