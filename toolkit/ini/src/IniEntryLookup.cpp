#include <QmrIniProcDetail/IniEntryLookup.h>

#include <QmrIniProcDetail/IniDocument.h>
#include <QmrIniProcDetail/IniLimits.h>
#include <QmrIniProcDetail/IniValueText.h>

#include <platform/RegularFileRead.h>
#include <platform/WindowsPath.h>

namespace IniProc {

EntryLookup LookUpEntry(const CString& file, const CString& section, const CString& key) {
    EntryLookup lookup;
    std::string bytes;
    switch (ReadRegularFile(ToPosixPath(file), kMaxSettingsFileBytes, bytes)) {
        case FileReadStatus::Ok:
            break;
        case FileReadStatus::Missing:
            lookup.status = EntryStatus::FileMissing;
            return lookup;
        case FileReadStatus::NotRegularFile:
        case FileReadStatus::Unreadable:
        case FileReadStatus::TooLarge:
            lookup.status = EntryStatus::FileUnreadable;
            return lookup;
    }
    const IniDocument document = IniDocument::Parse(bytes);
    const std::u16string_view sectionName = TrimBlanks(section.Str());
    const std::u16string_view keyName = TrimBlanks(key.Str());
    const std::size_t sectionLine = document.SectionLine(sectionName);
    if (sectionLine == 0) {
        lookup.status = EntryStatus::SectionMissing;
        return lookup;
    }
    const std::optional<std::u16string> value = document.FindValue(sectionName, keyName);
    if (!value) {
        lookup.status = EntryStatus::KeyMissing;
        lookup.line = static_cast<int>(sectionLine);
        return lookup;
    }
    lookup.status = EntryStatus::Found;
    lookup.value = value->substr(0, value->find(u'\0'));
    lookup.line = static_cast<int>(document.EntryLine(sectionName, keyName));
    return lookup;
}

}  // namespace IniProc
