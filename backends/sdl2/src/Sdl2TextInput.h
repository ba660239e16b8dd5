#pragma once
// SDL's text input following the toolkit (<QmrGui/ClientTextInput.h>): on only while an edit
// box that composes has the keyboard, the input method's candidates at that box, its
// composition dropped when the toolkit dropped it; for a masked box on X11, text input off and
// the characters read from the X key events themselves (Sdl2X11Keys.h).
#include <SDL.h>

namespace GUI {

// From the first event on: the toolkit tells every change, and SDL is set as it is now.
void FollowToolkitTextInput();
// The window moved: the input method is told where the box is again (on the screen, it moved).
void RetellTextInputRect();
// SDL_TEXTEDITING and SDL_TEXTEDITING_EXT: the composition to the toolkit.
bool ForwardComposition(const char* utf8);

}  // namespace GUI
