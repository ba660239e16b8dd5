#pragma once
// The window that has the keyboard: the default context root's active child, the window CEGUI
// sends keys to. CEGUI finds it by walking the tree from the root, asking each level whether it
// is active up to the root again; every key asks for it several times. While it is one of the
// toolkit's edit boxes, which report their own activation, it is kept instead and only checked.

namespace CEGUI {
class Window;
}

namespace GUI {

CEGUI::Window* FocusedWindow();

// From a window that reports its focus (the toolkit's edit boxes): it was activated; it was
// deactivated or is going away.
void NoteFocusGained(CEGUI::Window& window);
void NoteFocusLost(const CEGUI::Window& window);

}  // namespace GUI
