#pragma once
// What a game's text input should be, as the toolkit sees it: which edit box has the keyboard,
// whether an input method may compose into it, and where it is. A client with an input method
// (or an on-screen keyboard) follows it: text input on only while a box that composes has the
// keyboard, the candidates placed at that box, a composition the toolkit dropped dropped by the
// input method too. The SDL2 backend (<QmrGui/Sdl2Input.h>) does all of it.
#include <platform/Export.h>

namespace GUI {

struct TextInputState {
    // An edit box of a shown screen has the keyboard, and no message box is over it.
    bool active = false;
    // That box is masked (a password): no input method may compose into it. A client that can
    // read the keys' own characters with its input method off (SDL2 on X11) turns it off for
    // this box; one that cannot leaves text input on, and the toolkit refuses what an input
    // method composes there, with the box's notice.
    bool masked = false;
    // The box in pixels of the display (the game window's drawing area), as drawn: where an
    // input method puts its candidate window.
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // True in the first state told after the toolkit dropped a composition that was under way
    // (its box lost the keyboard, a message box came up, the screen went, the display was
    // resized): the input method should forget it too.
    bool compositionDropped = false;
};

// The state now.
TEVRANO_API TextInputState ClientTextInputState();

// `onChange(state, context)` is called at the end of the toolkit call (an entry point of
// <QmrGui/ClientInput.h>, ClientFramePump for changes the game's own calls made) in which the
// focused box, its place, its caret, or whether input reaches it changed. One listener at a
// time; null removes it. It runs on the GUI thread and must not call into the toolkit. An
// exception it throws is the client's, as a screen's is: it leaves through that call.
using TextInputListener = void (*)(const TextInputState& state, void* context);
TEVRANO_API void ClientTextInputListener(TextInputListener onChange, void* context);

}  // namespace GUI
