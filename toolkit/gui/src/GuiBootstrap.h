#pragma once
// The toolkit's footing in CEGUI: its look (in-memory brush and arrow images, then the scheme
// "QmrGui.scheme" from the resource group "QmrGui") and the root window that screens go under.
// Everything is made lazily on first use and checked again each time, so a CEGUI System that
// is destroyed and created anew is picked up.
#include <CEGUI/String.h>

#include <cstddef>

namespace CEGUI {
class GUIContext;
class Window;
}  // namespace CEGUI

namespace GUI {

// The CEGUI System's default context; null when there is no System.
CEGUI::GUIContext* DefaultGuiContext();
// Makes sure the toolkit's images and scheme are loaded; false (logged) when they cannot be.
bool EnsureToolkitLook();
// The window top-level controls go under: the design area "QmrGuiDesign", the largest 4:3
// area centred in the window (the 800 x 600 design scaled uniformly), a child of the default
// context's root window (the client's, or a DefaultWindow "QmrGuiRoot" the toolkit makes and
// sets as root when the context has none). Behind it, the backdrop "QmrGuiBackdrop" fills the
// rest of the window (Backdrop.h). Null without CEGUI.
CEGUI::Window* ScreenRootWindow();
// The design area's name among the root's children.
const CEGUI::String& DesignAreaName();
// Whether `window` covers the whole design area: it, and each window between it and the design
// area, has the whole of its parent (0,0 to 1,1, no aspect kept).
bool CoversDesignArea(const CEGUI::Window& window);
// Destroys the design area and backdrop once nothing is left in it, and then the root window
// the toolkit made once nothing is left under it.
void ReleaseScreenRootIfEmpty();
// How many of `root`'s children are the toolkit's (the design area and the backdrop); the others
// are the game's own windows.
std::size_t ToolkitWindowsIn(const CEGUI::Window& root);
// The toolkit's CJK font, given to every control.
const CEGUI::String& ToolkitFontName();

}  // namespace GUI
