#pragma once
// Making the CEGUI windows of controls: our scheme's window type, the control's name, its
// placement, the toolkit font, hidden under the screen root until a parent adopts it (a top
// control stays hidden until its listener is registered), and the hooks the registry needs.
#include "Placement.h"

#include <CEGUI/Rect.h>
#include <CEGUI/String.h>

namespace CEGUI {
class Editbox;
class Window;
}  // namespace CEGUI

namespace GUI {

class Window;

// The scheme's window type of the edit box control.
inline constexpr const char* kEditboxWindowType = "QmrGui/Editbox";
// The scheme's window types of a button, a message box's OK button and one check item.
inline constexpr const char* kImageButtonWindowType = "QmrGui/ImageButton";
inline constexpr const char* kOkButtonWindowType = "QmrGui/OkButton";
inline constexpr const char* kCheckBoxWindowType = "QmrGui/CheckBox";

// Throws CEGUI exceptions; the window is destroyed again when a later step fails.
// `scaled`: placement relative to the parent (the design space scales with it); otherwise
// the design pixels are taken as fixed pixels. The window goes into the design area; when that
// holds another screen's window of the same name already (two screens built from one design),
// into a layer of `owner`'s own there, a click-through window covering the design area, so
// both screens keep the names the game and the artist know.
CEGUI::Window* CreateControlWindow(const Window* owner, const CEGUI::String& type, const CEGUI::String& name,
                                   const DesignRect& rect, bool scaled);
// Destroys a control window no control holds yet; never throws a failure of CEGUI's.
void DestroyUnheldWindow(CEGUI::Window* window);
// Runs `setUp()` on the control window just made: when it fails (the game's diagnostics hook
// threw, or CEGUI did) the window is destroyed before the failure goes on, so no window is left
// that no control holds.
template <typename SetUp>
CEGUI::Window* SetUpOrDestroy(CEGUI::Window* window, SetUp&& setUp) {
    try {
        setUp();
    } catch (...) {
        DestroyUnheldWindow(window);
        throw;
    }
    return window;
}
// A child window inside a control (message-box parts, check items): font, area, visible.
CEGUI::Window* CreatePartWindow(CEGUI::Window* parent, const CEGUI::String& type, const CEGUI::String& name,
                                const CEGUI::URect& area);
// The scheme's edit box type made a GuardedEditbox (Editbox.cpp): the same look and renderer,
// but a masked text is never copied or cut to the clipboard. Called once the scheme is loaded;
// throws CEGUI exceptions.
void GuardEditboxType(const CEGUI::String& editboxType);
// The scheme's button, OK button and check item types made to take every press of a fast
// double or triple click as a press (MultiClickButtons.cpp). Called once the scheme is loaded;
// throws CEGUI exceptions.
void CountEveryPressOfButtonTypes();
// `window` as CEGUI's edit box; null when it is none. The toolkit's own edit box is known by its
// exact type at once, without a cast through the window class tree on every key.
CEGUI::Editbox* AsCeguiEditbox(CEGUI::Window* window);
// Overwrites a GuardedEditbox's text in place and empties it (for a window about to go: no
// event fires). Nothing for other windows.
void WipeEditboxText(CEGUI::Window* window) noexcept;
// Subscribes the destruction hook, so the registry forgets `window` when CEGUI destroys it.
void WatchDestruction(CEGUI::Window* window);

}  // namespace GUI
