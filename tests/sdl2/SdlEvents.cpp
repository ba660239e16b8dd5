/*
 * Builds SDL events by hand, queues them and passes what SDL returns to GUI::Sdl2ProcessEvent,
 * reporting whether the backend consumed them. Keyboard, text, mouse and window input goes through
 * Send, which expects exactly one event per call. VirtualPad instead changes a virtual joystick's
 * state and lets SDL generate the controller events. SDL's queue is shared, so SDL must be started
 * first, and an event left over from earlier fails the next Send's count.
 */
#include "SdlEvents.h"

#include <QmrGui/Sdl2Input.h>

#include <gtest/gtest.h>

#include <cstring>

namespace sdl_events {

bool StartDummySdl() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) == 0;
}

// The modifier state is reset too because SDL keeps it between tests: a Caps Lock set by one would
// still hold in the next.
void ResetEvents() {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_SetModState(KMOD_NUM);
}

bool Send(SDL_Event event) {
    EXPECT_EQ(1, SDL_PushEvent(&event)) << SDL_GetError();
    bool consumed = false;
    int polled = 0;
    SDL_Event out;
    while (SDL_PollEvent(&out)) {
        ++polled;
        // The call stands left of || so that an event is still delivered after an earlier one was
        // consumed.
        consumed = GUI::Sdl2ProcessEvent(out) || consumed;
        if (out.type == SDL_TEXTEDITING_EXT) SDL_free(out.editExt.text);  // the game's to free
    }
    EXPECT_EQ(1, polled);
    return consumed;
}

// The modifiers travel only in the event; SDL_GetModState does not change.
bool Key(SDL_Scancode code, bool down, Uint16 mod) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = code;
    event.key.keysym.sym = SDL_GetKeyFromScancode(code);
    event.key.keysym.mod = mod;
    return Send(event);
}

// The text goes between key down and key up, and only the key down decides the result.
bool Press(SDL_Scancode code, const char* text, Uint16 mod) {
    const bool consumed = Key(code, true, mod);
    if (text) Text(text);
    Key(code, false, mod);
    return consumed;
}

bool Text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The zeroed event and the size less one keep the terminator; longer text is cut.
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    return Send(event);
}

void TypeAscii(const std::string& ascii) {
    for (const char c : ascii) {
        const char one[2] = {c, '\0'};
        Text(one);
    }
}

bool Compose(const std::string& utf8) {
    SDL_Event event{};
    // With a 32-byte field, 31 bytes still fit beside the terminator and 32 take the extended
    // event, whose heap copy Send frees.
    if (utf8.size() < sizeof(event.edit.text)) {
        event.type = SDL_TEXTEDITING;
        std::strncpy(event.edit.text, utf8.c_str(), sizeof(event.edit.text) - 1);
        event.edit.start = static_cast<Sint32>(utf8.size());
        event.edit.length = -1;
        return Send(event);
    }
    event.type = SDL_TEXTEDITING_EXT;
    event.editExt.text = SDL_strdup(utf8.c_str());
    event.editExt.length = -1;
    return Send(event);
}

bool ClickAt(float x, float y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Sint32>(x);
    event.motion.y = static_cast<Sint32>(y);
    Send(event);
    event = SDL_Event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(x);
    event.button.y = static_cast<Sint32>(y);
    const bool consumed = Send(event);
    // The release reuses the press event, so button and position stay the same.
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    Send(event);
    return consumed;
}

bool Resize(int width, int height) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = width;
    event.window.data2 = height;
    return Send(event);
}

VirtualPad::VirtualPad() {
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;  // in SDL_GameControllerButton's order
    pad.name = "TevranoLogin test pad";
    m_nDevice = SDL_JoystickAttachVirtualEx(&pad);
    EXPECT_GE(m_nDevice, 0) << SDL_GetError();
    // SDL sends controller button events only for an opened controller.
    if (m_nDevice >= 0) m_pController = SDL_GameControllerOpen(m_nDevice);
    EXPECT_NE(nullptr, m_pController) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the device's arrival is not input
}

VirtualPad::~VirtualPad() {
    if (m_pController) SDL_GameControllerClose(m_pController);
    if (m_nDevice >= 0) SDL_JoystickDetachVirtual(m_nDevice);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

bool VirtualPad::Set(SDL_GameControllerButton button, bool down) {
    EXPECT_EQ(0, SDL_JoystickSetVirtualButton(SDL_GameControllerGetJoystick(m_pController), button, down ? 1 : 0));
    // Setting the virtual button only stores its state; the update turns it into events.
    SDL_GameControllerUpdate();
    bool consumed = false;
    int buttons = 0;
    SDL_Event out;
    while (SDL_PollEvent(&out)) {
        // Raw joystick events may arrive for the same change, so only controller ones are counted.
        if (out.type == SDL_CONTROLLERBUTTONDOWN || out.type == SDL_CONTROLLERBUTTONUP) ++buttons;
        consumed = GUI::Sdl2ProcessEvent(out) || consumed;
    }
    EXPECT_EQ(1, buttons) << SDL_GameControllerGetStringForButton(button);
    return consumed;
}

bool VirtualPad::Press(SDL_GameControllerButton button) {
    const bool consumed = Set(button, true);
    Set(button, false);
    return consumed;
}

}  // namespace sdl_events
