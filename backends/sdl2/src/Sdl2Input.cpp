// The SDL2 backend: each SDL event becomes the toolkit calls that say the same thing. The
// rules (what a key does, what is consumed, where text goes) are the toolkit's.
#include <QmrGui/Sdl2Input.h>

#include "Sdl2Clipboard.h"
#include "Sdl2Gamepad.h"
#include "Sdl2KeyTable.h"
#include "Sdl2TextInput.h"
#include "Sdl2Utf8.h"
#include "Sdl2X11Keys.h"

#include <QmrGui/ClientInput.h>

#include <SDL.h>

namespace GUI {

namespace {

// A button outside these three gives -1, and ForwardButton then returns false before it moves the
// mouse or presses anything.
int ToolkitMouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

void TellLockState(Uint16 mod) { ClientLockState((mod & KMOD_CAPS) != 0, (mod & KMOD_NUM) != 0); }

bool ForwardText(const char* utf8) {
    bool consumed = false;
    for (auto p = reinterpret_cast<const unsigned char*>(utf8); *p != 0;) {
        // The call stands left of the || so that each character is sent even after an earlier one
        // was consumed. NextCodePoint moves p by at least one byte, so the loop reaches the
        // terminator.
        consumed = ClientChar(static_cast<unsigned int>(NextCodePoint(p))) || consumed;
    }
    return consumed;
}

// The clipboard keys, after the key itself went in: CEGUI's copy, cut and paste requests on
// SDL's clipboard.
bool ForwardClipboardKey(const SDL_Keysym& key) {
    const ClipboardKey request = ClipboardKeyOf(key);
    if (request == ClipboardKey::None) return false;
    // Done at each request, since the System may have been made again without the provider.
    UseSdlClipboard();
    switch (request) {
        case ClipboardKey::Copy: return ClientCopy();
        case ClipboardKey::Cut: return ClientCut();
        case ClipboardKey::Paste: return ClientPaste();
        case ClipboardKey::None: break;
    }
    return false;
}

bool ForwardKey(const SDL_KeyboardEvent& key, bool down) {
    TellLockState(key.keysym.mod);  // a Caps Lock press carries the state it made
    const unsigned int code = CeguiScanCode(key.keysym.scancode);
    // F13, for instance, is not in the table: the lock state has been told, but neither a key nor
    // a clipboard request follows.
    if (code == 0) return false;
    if (!down) return ClientKeyUp(code);
    const bool consumed = ClientKeyDown(code);
    // The clipboard request comes first in the || so that it runs even when the key press itself
    // was consumed.
    return ForwardClipboardKey(key.keysym) || consumed;
}

bool ForwardButton(const SDL_MouseButtonEvent& event, bool down) {
    const int button = ToolkitMouseButton(event.button);
    if (button < 0) return false;
    if (down) TellLockState(static_cast<Uint16>(SDL_GetModState()));  // the press may focus a box
    // The pointer is moved first so that the button acts at the event's own position, even if no
    // motion event reported it. Either call being consumed counts for the event.
    const bool moved = ClientMouseMove(static_cast<float>(event.x), static_cast<float>(event.y));
    return (down ? ClientMouseButtonDown(button) : ClientMouseButtonUp(button)) || moved;
}

bool ForwardWheel(const SDL_MouseWheelEvent& wheel) {
    // A flipped wheel reports the opposite sign: a preciseY of 1.5 is passed on as -1.5. The
    // precise value keeps fractions of a notch.
    const float notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.preciseY : wheel.preciseY;
    return ClientMouseWheel(notches);
}

void ForwardWindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            ClientDisplaySize(static_cast<float>(window.data1), static_cast<float>(window.data2));
            break;
        case SDL_WINDOWEVENT_MOVED: RetellTextInputRect(); break;
        // The lock keys may have been toggled while another window had the keyboard.
        case SDL_WINDOWEVENT_FOCUS_GAINED: TellLockState(static_cast<Uint16>(SDL_GetModState())); break;
        default: break;
    }
}

}  // namespace

// Text kept from an X event is handed on at the next event, whatever its type, so its result is
// joined to that event's answer.
bool Sdl2ProcessEvent(const SDL_Event& event) {
    // Cheap to repeat: it sets itself up once, at the first event after SDL's video is
    // initialised.
    FollowToolkitTextInput();
    // Returns before the step below because ForwardSysWMEvent hands on the older kept text itself,
    // before it keeps the new one.
    if (event.type == SDL_SYSWMEVENT) return ForwardSysWMEvent(event.syswm.msg);
    // A masked box's characters read from the X event come after their own key's event.
    bool textTaken = false;
    if (event.type != SDL_KEYDOWN) textTaken = ForwardKeptX11KeyText();
    switch (event.type) {
        case SDL_KEYDOWN: {
            const bool consumed = ForwardKey(event.key, true);
            // The key goes in before its character, and the text call stands first so that a
            // consumed key does not hold the character back.
            return ForwardKeptX11KeyText() || consumed;
        }
        case SDL_KEYUP: return ForwardKey(event.key, false) || textTaken;
        case SDL_TEXTINPUT: return ForwardText(event.text.text) || textTaken;
        case SDL_TEXTEDITING: return ForwardComposition(event.edit.text) || textTaken;
        case SDL_TEXTEDITING_EXT: return ForwardComposition(event.editExt.text) || textTaken;
        case SDL_MOUSEMOTION:
            return ClientMouseMove(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)) || textTaken;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return ForwardButton(event.button, event.type == SDL_MOUSEBUTTONDOWN) || textTaken;
        case SDL_MOUSEWHEEL: return ForwardWheel(event.wheel) || textTaken;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return ForwardControllerButton(event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN) || textTaken;
        case SDL_WINDOWEVENT: ForwardWindowEvent(event.window); return textTaken;
        default: return textTaken;
    }
}

}  // namespace GUI
