#pragma once
// How a game client drives the toolkit: it hands over its keyboard, mouse and frame time
// here; the toolkit injects them into CEGUI's default GUI context and tells the listeners.
// Call everything on the GUI thread, after CEGUI::System exists. Each returns true when the
// GUI consumed the event (CEGUI used it, a listener of a shown screen or a shown message box
// took it), false when the game's own scene should have it.
#include <platform/Export.h>

namespace GUI {

// Key codes are CEGUI scan codes (CEGUI::Key::Scan, numerically DirectInput's); any other
// number is no key: it reaches nothing and is not consumed. A key is consumed when the focused
// control used it, it answered a message box, or a screen that heard it did something with it
// (moved the focus, typed, opened or closed a box, ...); a key no screen uses (F12, a game's
// hot keys) is the game's. A release is consumed when its press was.
TEVRANO_API bool ClientKeyDown(unsigned int scanCode);
TEVRANO_API bool ClientKeyUp(unsigned int scanCode);
// The keyboard's Caps Lock and Num Lock as they are now: on every key event, and whenever the
// client learns them anew (its window got the keyboard back, a mouse press that may move the
// focus). The masked box's Caps Lock notice and the keypad decimal key's text follow them.
TEVRANO_API void ClientLockState(bool capsLock, bool numLock);
// One character of text input, as a Unicode code point. An input method's commit comes this
// way too, and replaces its composition.
TEVRANO_API bool ClientChar(unsigned int codePoint);
// An input method's composition, as UTF-8 (null or "" when it ended): drawn at the caret of the
// box that has the keyboard, marked as not yet typed, never part of the box's text. A masked
// box refuses it, and the commit after it, and its notice says so. False when no box has the
// keyboard (the composition is the game's); see <QmrGui/ClientTextInput.h> for where to tell
// the input method to put its candidates.
TEVRANO_API bool ClientComposition(const char* utf8);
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
// The wheel, in notches (positive away from the player); consumed as the buttons are, when the
// cursor is over the GUI.
TEVRANO_API bool ClientMouseWheel(float notches);
// The display (the game window's drawing area) now has this size in pixels: CEGUI is told,
// the screens are laid out anew, and what the cursor is over is worked out again for the next
// press. Call it after the renderer's window has the new size.
TEVRANO_API void ClientDisplaySize(float width, float height);
// Once per frame: advances the toolkit's clock by `elapsedSeconds`, passes the time on to
// CEGUI and fires the window timers that are due.
TEVRANO_API void ClientFramePump(double elapsedSeconds);

}  // namespace GUI
