// The toolkit's header-level types the library exports with its own interface: the listener
// base GUI::Window (callbacks, copy operations, dispatch table), the unified dimensions and the
// description records. Their members are defined inline in the toolkit's headers, so nothing
// would be emitted for the members the library does not call itself; this file is compiled
// with -fkeep-inline-functions so that every inline member is emitted here, and it uses the
// records' compiler-generated copy operations so that those are emitted too.
#include <QmrGui/DescriptionRecords.h>
#include <QmrGui/Diagnostics.h>
#include <QmrGui/Size.h>
#include <QmrGui/UDim.h>
#include <QmrGui/UVector2.h>
#include <QmrGui/Window.h>

namespace {
// The diagnostics hook lives in a toolkit archive nothing inside the library calls into.
[[gnu::used]] void (*const s_keepDiagnosticHook)(GUI::DiagnosticHook, void*) = &GUI::SetDiagnosticHook;

template <typename Record>
void EmitCopyOperations(const Record& source) {
    Record copy(source);
    copy = source;
    // The address of the assignment keeps an out-of-line copy even where the copy is trivial.
    static Record& (Record::*const s_assign)(const Record&) = &Record::operator=;
    (copy.*s_assign)(source);
}

[[gnu::used]] void EmitExportedHeaderTypes() {
    EmitCopyOperations(GUI::GuiOverlay{});
    EmitCopyOperations(GUI::GuiMaterial{});
    EmitCopyOperations(GUI::GuiParticleSystem{});
    EmitCopyOperations(GUI::GuiNode{});
    EmitCopyOperations(GuiEditBox{});
    EmitCopyOperations(GuiDisplayBox{});
    EmitCopyOperations(GuiSpeak{});
    EmitCopyOperations(GuiExpress{});
    EmitCopyOperations(GuiSoundControl{});
    EmitCopyOperations(GUI::UDim(0.0f, 0.0f));
    EmitCopyOperations(GUI::UVector2(GUI::UDim(0.0f, 0.0f), GUI::UDim(0.0f, 0.0f)));
    EmitCopyOperations(GUI::Size(0.0f, 0.0f));
}
}  // namespace
