#pragma once
// What went wrong, for the game: every problem the toolkit meets while building a screen
// (a file missing or unreadable or found only under its name in another case, a section or
// entry missing, an entry that is not what its format asks for, an image missing from its
// imageset, a picture that does not decode, a look CEGUI cannot load), every settings write
// that was refused or failed, and, for a tool that audits a build (<QmrGui/SettingsKeyAudit.h>),
// the keys nothing read. The toolkit still gives its documented fallback; this only tells.
// Never carries a password.
#include <platform/Export.h>

#include <exception>

namespace GUI {

// Append only: the numbers are part of the interface.
enum class DiagnosticKind : int {
    FileMissing = 1,           // a file the screen needs is not there
    FileUnreadable = 2,        // there, but not a regular file, or it cannot be read
    SectionMissing = 3,        // the file has no such section
    EntryMissing = 4,          // the section has no such key
    EntryMalformed = 5,        // the entry is not what its format asks for
    ImageMissing = 6,          // an image a control names is not in its imageset
    PictureUndecodable = 7,    // a picture does not decode, or is over the size limits
    LookUnavailable = 8,       // a scheme, looknfeel or font CEGUI cannot load
    SettingsWriteFailed = 9,   // a settings write was refused or failed; nothing was stored
    FileNameCaseDiffers = 10,  // a file found only under its name in another case; it was used
    EntryUnknown = 11,         // a key nothing reads (only from EndSettingsKeyAudit)
};

// Every text is UTF-8 and valid only during the hook's call.
struct Diagnostic {
    DiagnosticKind kind = DiagnosticKind::FileMissing;
    const char* file = "";      // the file concerned, as the screen names it ("" for none)
    int line = 0;               // 1-based line in that file; 0 when no line applies
    const char* found = "";     // what was found ("" for nothing)
    const char* expected = "";  // what was expected
    const char* message = "";   // one line for a person, saying what the player sees
};

using DiagnosticHook = void (*)(const Diagnostic& diagnostic, void* context);

// Sets the hook that receives each diagnostic on the thread that met it (null: none).
// Set it before Create to hear about the build.
TEVRANO_API void SetDiagnosticHook(DiagnosticHook hook, void* context);

// For the toolkit's own layers (not exported): hands one diagnostic to the hook, if any.
// An exception the hook throws is the game's and leaves through this call.
void ReportDiagnostic(const Diagnostic& diagnostic);
// For the toolkit's own layers: whether `thrown` is what a hook last threw on this thread. The
// layers' guards, which turn failures into log lines, let it pass on: it is the game's, and each
// step it passes through takes back what it had made first.
bool IsDiagnosticHookException(const std::exception_ptr& thrown) noexcept;

}  // namespace GUI
