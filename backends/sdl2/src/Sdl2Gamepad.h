#pragma once
// A game controller's buttons as the keys a screen knows: the D-pad's down and up move between
// the boxes as Tab does (up as Shift+Tab), A is Return, B is Escape (it answers a message box).
#include <SDL.h>

namespace GUI {

// SDL_CONTROLLERBUTTONDOWN / UP of a controller the game opened; false for the other buttons.
bool ForwardControllerButton(const SDL_ControllerButtonEvent& event, bool down);

}  // namespace GUI
