#pragma once
// SDL's physical key positions (scancodes) as CEGUI scan codes, which are DirectInput's codes
// for the same keys. Characters do not come from here: they arrive as SDL text input.
#include <SDL_scancode.h>

namespace GUI {

// The CEGUI scan code of `key`, or 0 (CEGUI::Key::Unknown) for a key without one.
unsigned int CeguiScanCode(SDL_Scancode key);

}  // namespace GUI
