#pragma once
// CEGUI's clipboard on SDL's: the edit boxes copy to and paste from the desktop's clipboard.
#include <SDL.h>

namespace GUI {

// Gives CEGUI's clipboard SDL's as its native one, unless the game set a native clipboard of
// its own. Needs the CEGUI System; no CEGUI exception leaves here.
void UseSdlClipboard();

// The clipboard request a key press stands for: Ctrl+C and Ctrl+Insert copy, Ctrl+X cuts,
// Ctrl+V and Shift+Insert paste (by the key's symbol, so on any layout). Not Shift+Delete: the
// Delete key has erased the selection before a cut could take it.
enum class ClipboardKey { None, Copy, Cut, Paste };
ClipboardKey ClipboardKeyOf(const SDL_Keysym& key);

}  // namespace GUI
