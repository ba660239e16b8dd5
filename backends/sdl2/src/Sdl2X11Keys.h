#pragma once
// A masked box's characters on SDL2's X11 driver, with no input method in the way: SDL has no
// password mode there, so while such a box has the keyboard SDL's text input is off (the input
// method hears no key) and each X KeyPress is read with XLookupString, which keeps the
// keyboard's layout and Shift. SDL sends the X event (SDL_SYSWMEVENT) before the key's own
// SDL_KEYDOWN: the characters are handed on after that key, as SDL's text would be.
#include <SDL.h>

#include <cstddef>

namespace GUI {

// Whether this SDL reads X key events (the X11 video driver is running).
bool X11KeysAvailable();
// On while a masked box has the keyboard (SDL_SYSWMEVENT enabled for it, and put back as it
// was afterwards), off otherwise.
void UseX11Keys(bool on);
bool UsingX11Keys();
// An SDL_SYSWMEVENT: a KeyPress's characters are kept for the key event that follows.
void KeepX11KeyText(const SDL_SysWMmsg* message);
// The characters kept, handed to the toolkit and forgotten; false when there were none or
// none was taken.
bool ForwardKeptX11KeyText();

}  // namespace GUI
