#pragma once
// Making the CEGUI windows of controls: our scheme's window type, the control's name, its
// placement, the toolkit font, hidden under the screen root until a parent adopts it (a top
// control stays hidden until its listener is registered), and the hooks the registry needs.
#include "Placement.h"

#include <CEGUI/Rect.h>
#include <CEGUI/String.h>

namespace CEGUI { class Window; }

namespace GUI {

// Throws CEGUI exceptions; the window is destroyed again when a later step fails.
// `scaled`: placement relative to the parent (the design space scales with it); otherwise
// the design pixels are taken as fixed pixels.
CEGUI::Window* CreateControlWindow(const CEGUI::String& type, const CEGUI::String& name,
                                   const DesignRect& rect, bool scaled);
// A child window inside a control (message-box parts, check items): font, area, visible.
CEGUI::Window* CreatePartWindow(CEGUI::Window* parent, const CEGUI::String& type, const CEGUI::String& name,
                                const CEGUI::URect& area);
// Subscribes the destruction hook, so the registry forgets `window` when CEGUI destroys it.
void WatchDestruction(CEGUI::Window* window);

}  // namespace GUI
