#pragma once
// One entry of a settings file read the way _GetPrivateProfileString reads it, and, when there
// is no value, why: so a screen that needs the entry can tell the game what is wrong and where.
#include <platform/CString.h>
#include <platform/RegularFileRead.h>
#include <platform/WindowsPath.h>

#include <string>

namespace IniProc {

enum class EntryStatus {
    Found,
    FileMissing,     // no such file
    FileUnreadable,  // not a regular file, unreadable, or too large for a settings file (fileStatus)
    SectionMissing,
    KeyMissing,
};

struct EntryLookup {
    EntryStatus status = EntryStatus::FileMissing;
    std::u16string value;  // as _GetPrivateProfileString gives it; empty unless Found
    int line = 0;          // 1-based: the entry's line, or the section's when the key is missing
    FileReadStatus fileStatus = FileReadStatus::Ok;  // how reading the file went
    // KeyMissing: a key of the section that looks like a misspelling of the one asked for;
    // SectionMissing: such a section name (IniDocument::NearKey, NearSection). With its line;
    // empty and 0 when there is none.
    std::u16string nearName;
    int nearLine = 0;
    ResolvedWindowsPath path;  // the file looked in (found in another case when path.caseDiffers)
};

// `file` as the screen names it (".\CLogin.ini"); section and key as a caller passes them.
EntryLookup LookUpEntry(const CString& file, const CString& section, const CString& key);

// The reading behind every read of the library: the file at `posixPath`, names already trimmed.
// The near names are looked for only when `nearNames` is set. The file is read once; a value
// longer than a small buffer is decoded from the open file after the file's bytes are let go,
// so a read holds at most about twice the file's size (the bytes, or the value's UTF-16 text).
EntryLookup ReadEntry(const std::string& posixPath, std::u16string_view section, std::u16string_view key,
                      bool nearNames);

}  // namespace IniProc
