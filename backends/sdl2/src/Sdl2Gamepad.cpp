/*
 * Plays controller buttons as key presses and releases through the same entry points as the
 * keyboard. A shifted button wraps its key in Left Shift, which goes down before the key and comes
 * up after it. The answer returned is the key's own, not Shift's.
 */
#include "Sdl2Gamepad.h"

#include <QmrGui/ClientInput.h>

#include <CEGUI/InputEvent.h>

namespace GUI {

namespace {

struct ButtonKey {
    // Unknown marks a button without a key, which is left to the game.
    unsigned int key = CEGUI::Key::Unknown;
    bool shifted = false;
};

ButtonKey KeyOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return ButtonKey{CEGUI::Key::Tab, false};
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return ButtonKey{CEGUI::Key::Tab, true};
        case SDL_CONTROLLER_BUTTON_A: return ButtonKey{CEGUI::Key::Return, false};
        case SDL_CONTROLLER_BUTTON_B: return ButtonKey{CEGUI::Key::Escape, false};
        default: return ButtonKey{};
    }
}

}  // namespace

bool ForwardControllerButton(const SDL_ControllerButtonEvent& event, bool down) {
    const ButtonKey mapped = KeyOf(event.button);
    if (mapped.key == CEGUI::Key::Unknown) return false;
    if (!down) {
        const bool consumed = ClientKeyUp(mapped.key);
        if (mapped.shifted) ClientKeyUp(CEGUI::Key::LeftShift);
        return consumed;
    }
    if (mapped.shifted) ClientKeyDown(CEGUI::Key::LeftShift);
    return ClientKeyDown(mapped.key);
}

}  // namespace GUI
