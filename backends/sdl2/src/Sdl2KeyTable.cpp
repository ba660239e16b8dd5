/*
 * Looks up the CEGUI code for a physical key in a fixed table, with Unknown as the answer for
 * whatever the table lacks. The lookup goes by position, not by the letter printed there: the key
 * right of Tab gives Q on a French layout too, although it types an A. ForwardKey uses the result
 * for both press and release, so the two carry the same code. The clipboard keys are recognised by
 * symbol elsewhere, but a key must have a code here before ForwardKey considers them.
 */
#include "Sdl2KeyTable.h"

#include <CEGUI/InputEvent.h>

#include <unordered_map>

namespace GUI {

namespace {

using Scan = CEGUI::Key::Scan;

// Built at the first call and constant from then on, so later lookups only read it. The map's key
// is int, to which SDL's scancodes convert by themselves. Each scancode may stand here once: a
// second entry for the same one would be dropped silently, the first staying in force. Keys that
// come in pairs have separate entries, so left and right Shift, or Return and the keypad's Enter,
// remain distinct to CEGUI. A new key needs only a new line.
const std::unordered_map<int, Scan>& Table() {
    static const std::unordered_map<int, Scan> table = {
        {SDL_SCANCODE_ESCAPE, CEGUI::Key::Escape},
        {SDL_SCANCODE_1, CEGUI::Key::One},
        {SDL_SCANCODE_2, CEGUI::Key::Two},
        {SDL_SCANCODE_3, CEGUI::Key::Three},
        {SDL_SCANCODE_4, CEGUI::Key::Four},
        {SDL_SCANCODE_5, CEGUI::Key::Five},
        {SDL_SCANCODE_6, CEGUI::Key::Six},
        {SDL_SCANCODE_7, CEGUI::Key::Seven},
        {SDL_SCANCODE_8, CEGUI::Key::Eight},
        {SDL_SCANCODE_9, CEGUI::Key::Nine},
        {SDL_SCANCODE_0, CEGUI::Key::Zero},
        {SDL_SCANCODE_MINUS, CEGUI::Key::Minus},
        {SDL_SCANCODE_EQUALS, CEGUI::Key::Equals},
        {SDL_SCANCODE_BACKSPACE, CEGUI::Key::Backspace},
        {SDL_SCANCODE_TAB, CEGUI::Key::Tab},
        {SDL_SCANCODE_Q, CEGUI::Key::Q},
        {SDL_SCANCODE_W, CEGUI::Key::W},
        {SDL_SCANCODE_E, CEGUI::Key::E},
        {SDL_SCANCODE_R, CEGUI::Key::R},
        {SDL_SCANCODE_T, CEGUI::Key::T},
        {SDL_SCANCODE_Y, CEGUI::Key::Y},
        {SDL_SCANCODE_U, CEGUI::Key::U},
        {SDL_SCANCODE_I, CEGUI::Key::I},
        {SDL_SCANCODE_O, CEGUI::Key::O},
        {SDL_SCANCODE_P, CEGUI::Key::P},
        {SDL_SCANCODE_LEFTBRACKET, CEGUI::Key::LeftBracket},
        {SDL_SCANCODE_RIGHTBRACKET, CEGUI::Key::RightBracket},
        {SDL_SCANCODE_RETURN, CEGUI::Key::Return},
        {SDL_SCANCODE_LCTRL, CEGUI::Key::LeftControl},
        {SDL_SCANCODE_A, CEGUI::Key::A},
        {SDL_SCANCODE_S, CEGUI::Key::S},
        {SDL_SCANCODE_D, CEGUI::Key::D},
        {SDL_SCANCODE_F, CEGUI::Key::F},
        {SDL_SCANCODE_G, CEGUI::Key::G},
        {SDL_SCANCODE_H, CEGUI::Key::H},
        {SDL_SCANCODE_J, CEGUI::Key::J},
        {SDL_SCANCODE_K, CEGUI::Key::K},
        {SDL_SCANCODE_L, CEGUI::Key::L},
        {SDL_SCANCODE_SEMICOLON, CEGUI::Key::Semicolon},
        {SDL_SCANCODE_APOSTROPHE, CEGUI::Key::Apostrophe},
        {SDL_SCANCODE_GRAVE, CEGUI::Key::Grave},
        {SDL_SCANCODE_LSHIFT, CEGUI::Key::LeftShift},
        {SDL_SCANCODE_BACKSLASH, CEGUI::Key::Backslash},
        {SDL_SCANCODE_Z, CEGUI::Key::Z},
        {SDL_SCANCODE_X, CEGUI::Key::X},
        {SDL_SCANCODE_C, CEGUI::Key::C},
        {SDL_SCANCODE_V, CEGUI::Key::V},
        {SDL_SCANCODE_B, CEGUI::Key::B},
        {SDL_SCANCODE_N, CEGUI::Key::N},
        {SDL_SCANCODE_M, CEGUI::Key::M},
        {SDL_SCANCODE_COMMA, CEGUI::Key::Comma},
        {SDL_SCANCODE_PERIOD, CEGUI::Key::Period},
        {SDL_SCANCODE_SLASH, CEGUI::Key::Slash},
        {SDL_SCANCODE_RSHIFT, CEGUI::Key::RightShift},
        {SDL_SCANCODE_KP_MULTIPLY, CEGUI::Key::Multiply},
        {SDL_SCANCODE_LALT, CEGUI::Key::LeftAlt},
        {SDL_SCANCODE_SPACE, CEGUI::Key::Space},
        {SDL_SCANCODE_CAPSLOCK, CEGUI::Key::Capital},
        {SDL_SCANCODE_F1, CEGUI::Key::F1},
        {SDL_SCANCODE_F2, CEGUI::Key::F2},
        {SDL_SCANCODE_F3, CEGUI::Key::F3},
        {SDL_SCANCODE_F4, CEGUI::Key::F4},
        {SDL_SCANCODE_F5, CEGUI::Key::F5},
        {SDL_SCANCODE_F6, CEGUI::Key::F6},
        {SDL_SCANCODE_F7, CEGUI::Key::F7},
        {SDL_SCANCODE_F8, CEGUI::Key::F8},
        {SDL_SCANCODE_F9, CEGUI::Key::F9},
        {SDL_SCANCODE_F10, CEGUI::Key::F10},
        {SDL_SCANCODE_F11, CEGUI::Key::F11},
        {SDL_SCANCODE_F12, CEGUI::Key::F12},
        {SDL_SCANCODE_NUMLOCKCLEAR, CEGUI::Key::NumLock},
        {SDL_SCANCODE_SCROLLLOCK, CEGUI::Key::ScrollLock},
        {SDL_SCANCODE_KP_7, CEGUI::Key::Numpad7},
        {SDL_SCANCODE_KP_8, CEGUI::Key::Numpad8},
        {SDL_SCANCODE_KP_9, CEGUI::Key::Numpad9},
        {SDL_SCANCODE_KP_MINUS, CEGUI::Key::Subtract},
        {SDL_SCANCODE_KP_4, CEGUI::Key::Numpad4},
        {SDL_SCANCODE_KP_5, CEGUI::Key::Numpad5},
        {SDL_SCANCODE_KP_6, CEGUI::Key::Numpad6},
        {SDL_SCANCODE_KP_PLUS, CEGUI::Key::Add},
        {SDL_SCANCODE_KP_1, CEGUI::Key::Numpad1},
        {SDL_SCANCODE_KP_2, CEGUI::Key::Numpad2},
        {SDL_SCANCODE_KP_3, CEGUI::Key::Numpad3},
        {SDL_SCANCODE_KP_0, CEGUI::Key::Numpad0},
        {SDL_SCANCODE_KP_PERIOD, CEGUI::Key::Decimal},
        {SDL_SCANCODE_KP_ENTER, CEGUI::Key::NumpadEnter},
        {SDL_SCANCODE_KP_DIVIDE, CEGUI::Key::Divide},
        {SDL_SCANCODE_KP_EQUALS, CEGUI::Key::NumpadEquals},
        {SDL_SCANCODE_KP_COMMA, CEGUI::Key::NumpadComma},
        {SDL_SCANCODE_RCTRL, CEGUI::Key::RightControl},
        {SDL_SCANCODE_RALT, CEGUI::Key::RightAlt},
        {SDL_SCANCODE_PRINTSCREEN, CEGUI::Key::SysRq},
        {SDL_SCANCODE_PAUSE, CEGUI::Key::Pause},
        {SDL_SCANCODE_HOME, CEGUI::Key::Home},
        {SDL_SCANCODE_UP, CEGUI::Key::ArrowUp},
        {SDL_SCANCODE_PAGEUP, CEGUI::Key::PageUp},
        {SDL_SCANCODE_LEFT, CEGUI::Key::ArrowLeft},
        {SDL_SCANCODE_RIGHT, CEGUI::Key::ArrowRight},
        {SDL_SCANCODE_END, CEGUI::Key::End},
        {SDL_SCANCODE_DOWN, CEGUI::Key::ArrowDown},
        {SDL_SCANCODE_PAGEDOWN, CEGUI::Key::PageDown},
        {SDL_SCANCODE_INSERT, CEGUI::Key::Insert},
        {SDL_SCANCODE_DELETE, CEGUI::Key::Delete},
        {SDL_SCANCODE_LGUI, CEGUI::Key::LeftWindows},
        {SDL_SCANCODE_RGUI, CEGUI::Key::RightWindows},
        {SDL_SCANCODE_APPLICATION, CEGUI::Key::AppMenu},
        {SDL_SCANCODE_INTERNATIONAL3, CEGUI::Key::Yen},
        {SDL_SCANCODE_NONUSBACKSLASH, CEGUI::Key::OEM_102},
    };
    // The reference stays valid after the return because the map is static.
    return table;
}

}  // namespace

// Callers test the result against 0 to tell that a key has no code, so an entry that mapped to
// Unknown would act just like a missing one. Tab gives CEGUI::Key::Tab, while F13 has no entry and
// gives 0, which ForwardKey reports as not consumed.
unsigned int CeguiScanCode(SDL_Scancode key) {
    // A find rather than an index, as a lookup must not add an entry for an unlisted key.
    const auto found = Table().find(key);
    return found == Table().end() ? static_cast<unsigned int>(CEGUI::Key::Unknown)
                                  : static_cast<unsigned int>(found->second);
}

}  // namespace GUI
