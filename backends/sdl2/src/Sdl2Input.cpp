#include <QmrGui/Sdl2Input.h>

#include "Sdl2Clipboard.h"
#include "Sdl2KeyTable.h"

#include <QmrGui/ClientInput.h>

#include <CEGUI/Exceptions.h>
#include <CEGUI/GUIContext.h>
#include <CEGUI/InputEvent.h>
#include <CEGUI/System.h>
#include <SDL.h>

#include <cstddef>

namespace GUI {

namespace {

// Set when the GUI took a key whose character the screen types itself and SDL will send that
// character as text too (the keypad's decimal key with NumLock on). That text is dropped when
// it comes: right after the key, or after its release when an input method delivers it. Any
// other text, and the next key press, end the wait.
bool g_bDropKeyText = false;

bool TypedByTheScreen(const SDL_Keysym& key) {
    return key.scancode == SDL_SCANCODE_KP_PERIOD && (key.mod & KMOD_NUM) != 0;
}

// The text the keypad's decimal key types, by keyboard layout.
bool IsKeypadDecimalText(const char* utf8) { return (utf8[0] == '.' || utf8[0] == ',') && utf8[1] == '\0'; }

int ToolkitMouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// The next code point of UTF-8 text; a malformed sequence gives U+FFFD for its first byte.
char32_t NextCodePoint(const unsigned char*& p) {
    const unsigned char lead = *p++;
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        value = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        value = lead & 0x07u;
    } else
        return U'\uFFFD';
    const unsigned char* q = p;
    for (int i = 0; i < extra; ++i, ++q) {
        if ((*q & 0xC0u) != 0x80u) return U'\uFFFD';
        value = (value << 6) | (*q & 0x3Fu);
    }
    const bool overlong = (extra == 2 && value < 0x800) || (extra == 3 && value < 0x10000);
    if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return U'\uFFFD';
    p = q;
    return value;
}

bool ForwardText(const char* utf8) {
    bool consumed = false;
    for (auto p = reinterpret_cast<const unsigned char*>(utf8); *p != 0;) {
        consumed = ClientChar(static_cast<unsigned int>(NextCodePoint(p))) || consumed;
    }
    return consumed;
}

// The clipboard keys, after the key itself went in: CEGUI's copy, cut and paste requests on
// SDL's clipboard.
bool ForwardClipboardKey(const SDL_Keysym& key) {
    const ClipboardKey request = ClipboardKeyOf(key);
    if (request == ClipboardKey::None) return false;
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
    if (down) g_bDropKeyText = false;
    const unsigned int code = CeguiScanCode(key.keysym.scancode);
    if (code == 0) return false;
    if (!down) return ClientKeyUp(code);
    bool consumed = ClientKeyDown(code);
    g_bDropKeyText = consumed && TypedByTheScreen(key.keysym);
    return ForwardClipboardKey(key.keysym) || consumed;
}

bool ForwardButton(const SDL_MouseButtonEvent& event, bool down) {
    const int button = ToolkitMouseButton(event.button);
    if (button < 0) return false;
    const bool moved = ClientMouseMove(static_cast<float>(event.x), static_cast<float>(event.y));
    return (down ? ClientMouseButtonDown(button) : ClientMouseButtonUp(button)) || moved;
}

// Past the entry points: CEGUI's own wheel and display size. No CEGUI exception leaves here.
bool ForwardWheel(const SDL_MouseWheelEvent& wheel) {
    CEGUI::System* system = CEGUI::System::getSingletonPtr();
    if (!system) return false;
    float steps = static_cast<float>(wheel.y);
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
    CEGUI_TRY { return system->getDefaultGUIContext().injectMouseWheelChange(steps); }
    CEGUI_CATCH(const CEGUI::Exception&) { return false; }
}

void ForwardDisplaySize(int width, int height) {
    CEGUI::System* system = CEGUI::System::getSingletonPtr();
    if (!system || width <= 0 || height <= 0) return;
    CEGUI_TRY { system->notifyDisplaySizeChanged(CEGUI::Sizef(static_cast<float>(width), static_cast<float>(height))); }
    CEGUI_CATCH(const CEGUI::Exception&) {}
}

}  // namespace

bool Sdl2ProcessEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return ForwardKey(event.key, event.type == SDL_KEYDOWN);
        case SDL_TEXTINPUT:
            if (g_bDropKeyText) {
                g_bDropKeyText = false;
                if (IsKeypadDecimalText(event.text.text)) return true;  // the screen has typed it already
            }
            return ForwardText(event.text.text);
        case SDL_MOUSEMOTION:
            return ClientMouseMove(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return ForwardButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
        case SDL_MOUSEWHEEL: return ForwardWheel(event.wheel);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                ForwardDisplaySize(event.window.data1, event.window.data2);
            return false;
        default: return false;
    }
}

}  // namespace GUI
