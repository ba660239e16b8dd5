#pragma once
// How a game client drives the toolkit: it hands over its keyboard, mouse and frame time
// here; the toolkit injects them into CEGUI's default GUI context and tells the listeners.
// Call everything on the GUI thread, after CEGUI::System exists. Each returns true when the
// GUI consumed the event (CEGUI used it, a listener of a shown screen or a shown message box
// took it), false when the game's own scene should have it.
#include <platform/Export.h>

namespace GUI {

// Key codes are CEGUI scan codes (CEGUI::Key::Scan, numerically DirectInput's).
TEVRANO_API bool ClientKeyDown(unsigned int scanCode);
TEVRANO_API bool ClientKeyUp(unsigned int scanCode);
// One character of text input, as a Unicode code point.
TEVRANO_API bool ClientChar(unsigned int codePoint);
// The copy, cut and paste requests of a client's clipboard keys, for the focused control
// through CEGUI's clipboard (a masked box refuses copy and cut). While a message box of a shown
// screen is up nothing reaches the controls behind it (true: the box has the keyboard).
TEVRANO_API bool ClientCopy();
TEVRANO_API bool ClientCut();
TEVRANO_API bool ClientPaste();
// Mouse position in pixels of the display.
TEVRANO_API bool ClientMouseMove(float x, float y);
// Buttons: 0 left, 1 right, 2 middle.
TEVRANO_API bool ClientMouseButtonDown(int button);
TEVRANO_API bool ClientMouseButtonUp(int button);
// Once per frame: advances the toolkit's clock by `elapsedSeconds`, passes the time on to
// CEGUI and fires the window timers that are due.
TEVRANO_API void ClientFramePump(double elapsedSeconds);

}  // namespace GUI
