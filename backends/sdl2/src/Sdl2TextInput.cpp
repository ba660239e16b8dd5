#include "Sdl2TextInput.h"

#include "Sdl2X11Keys.h"

#include <QmrGui/ClientInput.h>
#include <QmrGui/ClientTextInput.h>

#include <cmath>

namespace GUI {

namespace {

bool g_bFollowing = false;
TextInputState g_state;  // as the toolkit last told it

SDL_Rect PixelsOf(const TextInputState& state) {
    const int left = static_cast<int>(std::lround(state.x));
    const int top = static_cast<int>(std::lround(state.y));
    return SDL_Rect{left, top, static_cast<int>(std::lround(state.x + state.width)) - left,
                    static_cast<int>(std::lround(state.y + state.height)) - top};
}

// Each step, and why:
void Apply(const TextInputState& state) {
    g_state = state;
    // A masked box on X11 takes the keys' own characters, so the input method must not hear
    // them; elsewhere text input stays on for it (SDL sends no text at all while it is off) and
    // the toolkit refuses what an input method composes there.
    const bool readX11Keys = state.active && state.masked && X11KeysAvailable();
    // Text input (and an on-screen keyboard) only while a box that composes has the keyboard:
    // keys pressed for the game's scene never start a composition.
    const bool textInput = state.active && !readX11Keys;
    // The toolkit dropped what was being composed (its box lost the keyboard, the window was
    // resized): the input method forgets it too, or its commit would still be typed. Stopping
    // text input does that; where it stays on, it is reset.
    if (state.compositionDropped) {
        SDL_ClearComposition();
        if (textInput) ResetInputMethod();
    }
    SetKeyboardText(textInput, readX11Keys);
    // The candidates under the box, not at the window's corner: its rectangle in window pixels.
    if (state.active) RetellTextInputRect();
}

void OnToolkitTextInput(const TextInputState& state, void*) { Apply(state); }

}  // namespace

void FollowToolkitTextInput() {
    if (g_bFollowing || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    g_bFollowing = true;
    // A long composition in one event (SDL_TEXTEDITING_EXT) rather than in pieces of 32 bytes.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    ClientTextInputListener(&OnToolkitTextInput, nullptr);
    Apply(ClientTextInputState());
}

void RetellTextInputRect() {
    if (!g_state.active) return;
    SDL_Rect rect = PixelsOf(g_state);
    SDL_SetTextInputRect(&rect);
}

bool ForwardComposition(const char* utf8) { return ClientComposition(utf8); }

}  // namespace GUI
