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
// What it forwards, through the client entry points of <QmrGui/ClientInput.h>:
//   - keys as CEGUI scan codes (its own SDL scancode table), key repeats included;
//   - typed text (SDL_TEXTINPUT, an input method's too) as code points; the text SDL sends for
//     a key the screens type themselves (the keypad decimal key: its full stop comes from the
//     login screen, NumLock on or off) is dropped, also when an input method sends it after the
//     key's release, so the key types one character;
//   - the clipboard keys (Ctrl+C, Ctrl+X, Ctrl+V; Ctrl+Insert, Shift+Insert) as
//     CEGUI's copy, cut and paste requests, on SDL's clipboard (the desktop's) unless the game
//     gave CEGUI a native clipboard of its own; a masked box refuses copy and cut;
//   - mouse motion, the left, right and middle buttons (at the event's position), the wheel;
//   - window size changes: CEGUI is told the new display size. The game still resizes its own
//     renderer's window (OGRE: RenderWindow::windowMovedOrResized) before or after.
// Call it on the GUI thread while the CEGUI System exists, as the entry points require.
union SDL_Event;

namespace GUI {

// True when the GUI consumed the event (a control, a shown screen or a message box took it);
// false when the game's own scene should have it. Window, quit and other events: false.
bool Sdl2ProcessEvent(const SDL_Event& event);

}  // namespace GUI
