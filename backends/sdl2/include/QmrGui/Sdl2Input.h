#pragma once
// The toolkit's SDL2 input backend (CMake target TevranoLogin::Sdl2Input): a game on SDL2
// hands every SDL event of its loop to GUI::Sdl2ProcessEvent and gives its scene the ones the
// GUI did not consume.
//
//     SDL_Event event;
//     while (SDL_PollEvent(&event)) {
//         if (!GUI::Sdl2ProcessEvent(event)) MyScene.Handle(event);
//     }
//
// It translates, and decides nothing itself: each event becomes the calls of
// <QmrGui/ClientInput.h> that say the same thing, and the toolkit's rules answer.
//   - keys as CEGUI scan codes (its own SDL scancode table), repeats included, each with the
//     Caps Lock and Num Lock state it carries (ClientLockState); the clipboard keys (Ctrl+C,
//     Ctrl+X, Ctrl+V; Ctrl+Insert, Shift+Insert) as copy, cut and paste on SDL's clipboard
//     (the desktop's) unless the game gave CEGUI a native clipboard of its own;
//   - typed text (SDL_TEXTINPUT, an input method's commit too) as code points, and an input
//     method's composition (SDL_TEXTEDITING, SDL_TEXTEDITING_EXT: it sets
//     SDL_HINT_IME_SUPPORT_EXTENDED_TEXT) to ClientComposition;
//   - mouse motion, the left, right and middle buttons (at the event's position; the lock
//     state first, as a press may focus a box), the wheel;
//   - window size changes to ClientDisplaySize (after the game resized its renderer's window,
//     OGRE: RenderWindow::windowMovedOrResized), moves, and the keyboard coming back (the lock
//     state anew);
//   - a game controller's buttons (controllers the game opened with SDL_GameControllerOpen):
//     D-pad down and up as Tab (up with Shift), A as Return, B as Escape.
// And it follows the toolkit's text input state (<QmrGui/ClientTextInput.h>): SDL's text input
// is on only while an edit box that composes has the keyboard, SDL_SetTextInputRect names
// that box (so the candidates appear under it), SDL_ClearComposition follows a composition the
// toolkit dropped. A masked box never composes: on X11 text input is off while it has the
// keyboard and its characters are read from the X key events (SDL_SYSWMEVENT, XLookupString),
// so the keyboard's layout and Shift count and no input method hears them; where SDL cannot do
// that, text input stays on and the toolkit refuses what an input method composes there.
// Call it on the GUI thread while the CEGUI System exists, as the entry points require. The
// text of an SDL_TEXTEDITING_EXT event stays the game's to SDL_free.
union SDL_Event;

namespace GUI {

// True when the GUI consumed the event (a control, a shown screen or a message box took it);
// false when the game's own scene should have it. Window, quit and other events: false.
bool Sdl2ProcessEvent(const SDL_Event& event);

}  // namespace GUI
