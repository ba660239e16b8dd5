#pragma once
// How a game client drives the toolkit: it hands over its keyboard, mouse and frame time
// here; the toolkit injects them into CEGUI's default GUI context and tells the listeners.
// Call everything on the GUI thread, after CEGUI::System exists.
#include <platform/Export.h>

namespace GUI {

// Key codes are CEGUI scan codes (CEGUI::Key::Scan, numerically DirectInput's).
TEVRANO_API void ClientKeyDown(unsigned int scanCode);
TEVRANO_API void ClientKeyUp(unsigned int scanCode);
// One character of text input, as a Unicode code point.
TEVRANO_API void ClientChar(unsigned int codePoint);
// Mouse position in pixels of the display.
TEVRANO_API void ClientMouseMove(float x, float y);
// Buttons: 0 left, 1 right, 2 middle.
TEVRANO_API void ClientMouseButtonDown(int button);
TEVRANO_API void ClientMouseButtonUp(int button);
// Once per frame: advances the toolkit's clock by `elapsedSeconds`, passes the time on to
// CEGUI and fires the window timers that are due.
TEVRANO_API void ClientFramePump(double elapsedSeconds);

}  // namespace GUI
