#pragma once
// Real SDL_Events as a game's loop gets them: each goes through SDL's own queue (SDL_PushEvent,
// SDL_PollEvent) and every event polled is handed to GUI::Sdl2ProcessEvent. The answers are
// the backend's.
#include <SDL.h>

#include <string>

namespace sdl_events {

// SDL on its dummy video driver with events and game controllers, as a suite's set-up starts
// it; false (SDL_GetError says why) when it cannot start.
bool StartDummySdl();
// Before each test: nothing left in SDL's queue from the test before, and NumLock on.
void ResetEvents();

// Pushes `event`, polls the queue empty and returns whether the backend consumed what was polled.
bool Send(SDL_Event event);
// A key event with the key's own symbol and the modifier/lock state `mod`.
bool Key(SDL_Scancode code, bool down, Uint16 mod = KMOD_NONE);
// A key press as SDL on X11 delivers it: the key, the text it typed (if any), the release.
// The answer for the press.
bool Press(SDL_Scancode code, const char* text = nullptr, Uint16 mod = KMOD_NONE);
bool Text(const char* utf8);
// Each character of `ascii` as its own SDL_TEXTINPUT.
void TypeAscii(const std::string& ascii);
// An input method's composition: SDL_TEXTEDITING, or SDL_TEXTEDITING_EXT for text of 32 bytes
// and more (as SDL sends it with SDL_HINT_IME_SUPPORT_EXTENDED_TEXT).
bool Compose(const std::string& utf8);
// A left click at a window point: motion, press and release there. The press's answer.
bool ClickAt(float x, float y);
// The window became width x height (SDL_WINDOWEVENT_SIZE_CHANGED); the backend's answer.
bool Resize(int width, int height);

// A game controller as SDL's virtual joystick driver makes one, opened as the game opens its
// controllers; a press and a release of a button go through SDL's controller events.
class VirtualPad {
public:
    VirtualPad();
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    bool Opened() const { return m_pController != nullptr; }
    // The backend's answer for the press.
    bool Press(SDL_GameControllerButton button);

private:
    bool Set(SDL_GameControllerButton button, bool down);
    int m_nDevice = -1;
    SDL_GameController* m_pController = nullptr;
};

}  // namespace sdl_events
