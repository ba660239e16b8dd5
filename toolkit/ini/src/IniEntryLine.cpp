/*
 * Finds the line number of a key, or of the section's header when the key is null or blank,
 * reading the file anew on each call; bad arguments, an unreadable file and a missing name give 0.
 */
#include <QmrIniProcDetail/IniEntryLine.h>

#include <QmrIniProcDetail/IniDocument.h>
#include <QmrIniProcDetail/IniLimits.h>
#include <QmrIniProcDetail/IniValueText.h>

#include <platform/CString.h>
#include <platform/RegularFileRead.h>
#include <platform/WindowsPath.h>

#include <string>

namespace IniProc {

int EntryLine(LPCWSTR section, LPCWSTR key, LPCWSTR file) {
    if (!section || !file || !*file) return 0;
    std::string bytes;
    if (ReadRegularFile(ToPosixPath(CString(file)), kMaxSettingsFileBytes, bytes) != FileReadStatus::Ok) return 0;
    return IniDocument::Parse(bytes).LineOf(TrimBlanks(section), key ? TrimBlanks(key) : std::u16string_view());
}

}  // namespace IniProc
