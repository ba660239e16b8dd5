#pragma once
// For tools that check a screen's files (TevranoLoginCheck): the keys of its settings files
// that the screen never asks for. A misspelt optional key (ExitImageHovr= for ExitImageHover=)
// is no error to the screen, which goes without the key; only what the screen asked for while
// it was built shows that the line is never read.
#include <platform/Export.h>

namespace GUI {

// A key to count as asked for, though a build may not ask for it (one the screen reads only on
// some paths). UTF-8; compared as the settings reader compares names.
struct SettingsKeyName {
    const char* section;
    const char* key;
};

// Starts noting every entry asked for from a settings file on this thread
// (_GetPrivateProfileString, _GetPrivateProfileValue, the toolkit's placements and images),
// until EndSettingsKeyAudit.
TEVRANO_API void BeginSettingsKeyAudit();

// Ends this thread's audit and tells the diagnostics hook, as DiagnosticKind::EntryUnknown, of
// every entry nothing asked for: in each file asked from meanwhile, in each section asked from,
// each key that was neither asked for nor one of the `count` names in `alsoKnown`. `file` is
// the file as it was first named, `line` the entry's line, `found` "key=value", `expected`
// either "KEY, a key the screen reads in [SECTION]" for the key it most likely misspells, or
// "a key the screen reads in [SECTION]: KEY, KEY, ..." with the nearest first. The files are
// read again, from the current directory: end the audit where the screen was built.
TEVRANO_API void EndSettingsKeyAudit(const SettingsKeyName* alsoKnown, int count);

}  // namespace GUI
