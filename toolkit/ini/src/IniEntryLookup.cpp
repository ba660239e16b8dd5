#include <QmrIniProcDetail/IniEntryLookup.h>

#include <QmrIniProcDetail/IniDocument.h>
#include <QmrIniProcDetail/IniKeyAudit.h>
#include <QmrIniProcDetail/IniLimits.h>
#include <QmrIniProcDetail/IniReadCache.h>
#include <QmrIniProcDetail/IniValueText.h>

#include <platform/RegularFileRead.h>
#include <platform/WindowsPath.h>

#include <memory>
#include <string>

#include <tuple>

namespace IniProc {

EntryLookup LookUpEntry(const CString& file, const CString& section, const CString& key) {
    EntryLookup lookup;
    // Inside an IniReadScope the file parsed for an earlier read is used while it is unchanged;
    // otherwise (or when it cannot be read) it is read here, which also tells why.
    lookup.path = ResolveWindowsPath(file);
    const std::string& path = lookup.path.posixPath;
    NoteEntryAsked(path, file.Str(), section.Str(), key.Str());
    const std::shared_ptr<const IniDocument> cached = CachedDocument(path);
    IniDocument parsed;
    if (!cached) {
        std::string bytes;
        lookup.fileStatus = ReadRegularFile(path, kMaxSettingsFileBytes, bytes);
        if (lookup.fileStatus == FileReadStatus::Missing) {
            lookup.status = EntryStatus::FileMissing;
            return lookup;
        }
        if (lookup.fileStatus != FileReadStatus::Ok) {
            lookup.status = EntryStatus::FileUnreadable;
            return lookup;
        }
        parsed = IniDocument::Parse(bytes);
    }
    const IniDocument& document = cached ? *cached : parsed;
    const std::u16string_view sectionName = TrimBlanks(section.Str());
    const std::u16string_view keyName = TrimBlanks(key.Str());
    const int sectionLine = document.LineOf(sectionName, std::u16string_view());
    if (sectionLine == 0) {
        lookup.status = EntryStatus::SectionMissing;
        std::tie(lookup.nearName, lookup.nearLine) = document.NearSection(sectionName);
        return lookup;
    }
    const std::optional<std::u16string> value = document.FindValue(sectionName, keyName);
    if (!value) {
        lookup.status = EntryStatus::KeyMissing;
        lookup.line = sectionLine;
        std::tie(lookup.nearName, lookup.nearLine) = document.NearKey(sectionName, keyName);
        return lookup;
    }
    lookup.status = EntryStatus::Found;
    lookup.value = value->substr(0, value->find(u'\0'));
    lookup.line = document.LineOf(sectionName, keyName);
    return lookup;
}

}  // namespace IniProc
