// The toolkit's header-level types the library exports with its own interface: the listener
// base GUI::Window (callbacks, copy operations, dispatch table), the unified dimensions and the
// description records. Their members are defined inline in the toolkit's headers, so nothing
// would be emitted for the members the library does not call itself. This file makes every
// compiler emit them here, by means every compiler honours: each member's address is stored
// where the optimiser cannot drop it, each constructor and destructor is called on storage the
// optimiser cannot see through, and the file is built without inlining (module/CMakeLists.txt)
// so that those calls stay calls. A Window constructed here brings its vtable, and the vtable
// brings every virtual callback.
#include <QmrGui/DescriptionRecords.h>
#include <QmrGui/Diagnostics.h>
#include <QmrGui/Size.h>
#include <QmrGui/UDim.h>
#include <QmrGui/UVector2.h>
#include <QmrGui/Window.h>

#include <new>

namespace {
// The diagnostics hook lives in a toolkit archive nothing inside the library calls into.
[[gnu::used]] void (*const s_keepDiagnosticHook)(GUI::DiagnosticHook, void*) = &GUI::SetDiagnosticHook;

// A member's address written to a volatile object: the member must exist as a function.
template <typename Member>
void KeepMember(Member member) {
    [[maybe_unused]] static volatile Member s_sink = nullptr;
    s_sink = member;
}

// Storage whose contents the optimiser must assume are read elsewhere; one per Slot.
template <typename Type, int Slot>
Type* Storage() {
    alignas(Type) static unsigned char s_bytes[sizeof(Type)];
    unsigned char* volatile bytes = s_bytes;
    return reinterpret_cast<Type*>(bytes);
}

// Construction, copy construction, copy assignment and destruction of one type.
template <typename Type, typename... Arguments>
void KeepLifetime(const Arguments&... arguments) {
    Type* const made = new (Storage<Type, 0>()) Type(arguments...);
    Type* const copy = new (Storage<Type, 1>()) Type(*made);
    KeepMember<Type& (Type::*)(const Type&)>(&Type::operator=);
    copy->Type::~Type();
    made->Type::~Type();
}

template <typename Dimension>
void KeepArithmetic() {
    KeepMember<Dimension (Dimension::*)(const Dimension&) const>(&Dimension::operator+);
    KeepMember<Dimension (Dimension::*)(const Dimension&) const>(&Dimension::operator-);
    KeepMember<Dimension (Dimension::*)(const Dimension&) const>(&Dimension::operator*);
    KeepMember<Dimension (Dimension::*)(const Dimension&) const>(&Dimension::operator/);
    KeepMember<const Dimension& (Dimension::*)(const Dimension&)>(&Dimension::operator+=);
    KeepMember<const Dimension& (Dimension::*)(const Dimension&)>(&Dimension::operator-=);
    KeepMember<const Dimension& (Dimension::*)(const Dimension&)>(&Dimension::operator*=);
    KeepMember<const Dimension& (Dimension::*)(const Dimension&)>(&Dimension::operator/=);
    KeepMember<bool (Dimension::*)(const Dimension&) const>(&Dimension::operator==);
    KeepMember<bool (Dimension::*)(const Dimension&) const>(&Dimension::operator!=);
}

[[gnu::used]] void EmitExportedHeaderTypes() {
    // the listener base: its copy operations, its vtable and the two non-virtual callbacks
    KeepLifetime<GUI::Window>();
    KeepMember(&GUI::Window::OnSystemAmimEnd);
    KeepMember(&GUI::Window::OnSystemAmimEvent);

    // the unified dimensions
    KeepLifetime<GUI::UDim>();
    KeepLifetime<GUI::UDim>(0.0f, 0.0f);
    KeepArithmetic<GUI::UDim>();
    KeepMember(&GUI::UDim::asAbsolute);
    KeepMember(&GUI::UDim::asRelative);
    KeepLifetime<GUI::UVector2>();
    KeepLifetime<GUI::UVector2>(GUI::UDim(0.0f, 0.0f), GUI::UDim(0.0f, 0.0f));
    KeepArithmetic<GUI::UVector2>();
    KeepMember(&GUI::UVector2::asAbsolute);
    KeepMember(&GUI::UVector2::asRelative);
    KeepLifetime<GUI::Size>();
    KeepLifetime<GUI::Size>(0.0f, 0.0f);

    // the description records (GuiScrollBox is not copyable; its members are out of line)
    KeepLifetime<GUI::GuiOverlay>();
    KeepLifetime<GUI::GuiMaterial>();
    KeepLifetime<GUI::GuiParticleSystem>();
    KeepLifetime<GUI::GuiNode>();
    KeepLifetime<GuiEditBox>();
    KeepLifetime<GuiDisplayBox>();
    KeepLifetime<GuiSpeak>();
    KeepLifetime<GuiExpress>();
    KeepLifetime<GuiSoundControl>();
}
}  // namespace
