#pragma once
// A masked box's characters on SDL2's X11 driver, with no input method in the way: SDL has no
// password mode there, so while such a box has the keyboard SDL's text input is off (the input
// method hears no key) and each X KeyPress is read with XLookupString, which keeps the
// keyboard's layout and Shift. SDL sends the X event (SDL_SYSWMEVENT) before the key's own
// SDL_KEYDOWN: the characters are handed on after that key, as SDL's text would be.
#include <SDL.h>

namespace GUI {

// Whether this SDL reads X key events (the X11 video driver is running).
bool X11KeysAvailable();
// Sets how the keyboard's text comes: SDL's text input (and its input method) on or off, the X
// key events read or not. Keys already in SDL's queue keep their text across the change: SDL
// would drop the text of those pumped with text input on (stopping it flushes that text), and
// those pumped while the X events were read have no SDL text; each gets its own text back,
// right after its key, in the queue's order.
void SetKeyboardText(bool textInput, bool x11Keys);
// Makes the input method drop what it is composing, with text input left on: SDL_ClearComposition
// does nothing on X11, but stopping text input resets the input method there. Keys queued keep
// their text; what the input method had sent of the dropped composition goes.
void ResetInputMethod();
// An SDL_SYSWMEVENT: the characters kept for the key before are handed on, a KeyPress's are
// kept for the key event that follows. True when the toolkit took characters.
bool ForwardSysWMEvent(const SDL_SysWMmsg* message);
// The characters kept, handed to the toolkit and forgotten; false when there were none or
// none was taken.
bool ForwardKeptX11KeyText();

}  // namespace GUI
