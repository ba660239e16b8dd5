#pragma once
// The reads' side of GUI::BeginSettingsKeyAudit (<QmrGui/SettingsKeyAudit.h>).
#include <string>
#include <string_view>

namespace IniProc {

// Notes that (section, key) was asked for from `file` (as the caller named it, found at
// `posixPath`) while an audit runs on this thread; nothing otherwise.
void NoteEntryAsked(const std::string& posixPath, std::u16string_view file, std::u16string_view section,
                    std::u16string_view key);

}  // namespace IniProc
