#pragma once
// The toolkit's footing in CEGUI: its look (in-memory brush and arrow images, then the scheme
// "QmrGui.scheme" from the resource group "QmrGui") and the root window that screens go under.
// Everything is made lazily on first use and checked again each time, so a CEGUI System that
// is destroyed and created anew is picked up.
#include <CEGUI/String.h>

namespace CEGUI { class GUIContext; class Window; }

namespace GUI {

// The CEGUI System's default context; null when there is no System.
CEGUI::GUIContext* DefaultGuiContext();
// Makes sure the toolkit's images and scheme are loaded; false (logged) when they cannot be.
bool EnsureToolkitLook();
// The window top-level controls go under: the default context's root window, or a hidden-less
// DefaultWindow the toolkit makes and sets as root when the context has none. Null without CEGUI.
CEGUI::Window* ScreenRootWindow();
// Destroys the root window the toolkit made once nothing is left under it.
void ReleaseScreenRootIfEmpty();
// The toolkit's CJK font, given to every control.
const CEGUI::String& ToolkitFontName();

}  // namespace GUI
