#include "Sdl2X11Keys.h"

#include <QmrGui/ClientInput.h>

#include <SDL_syswm.h>

#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

namespace GUI {

namespace {

constexpr std::size_t kMostKeyText = 16;  // code points one key press may type

struct KeptText {
    char32_t codePoints[kMostKeyText] = {};
    std::size_t count = 0;
};
KeptText g_kept;
bool g_bOn = false;
Uint8 g_syswmBefore = SDL_DISABLE;  // SDL_SYSWMEVENT as it was before we turned it on

#if defined(SDL_VIDEO_DRIVER_X11)
// A KeyPress's characters as the keyboard prints them without an input method: the layout and
// Shift and the lock keys are the X server's, XLookupString's text is Latin-1; a key whose
// symbol is a Unicode one (0x01000000 + code point) gives that character.
void KeepText(XKeyEvent& key) {
    char bytes[kMostKeyText + 1] = {};
    KeySym symbol = NoSymbol;
    const int count = XLookupString(&key, bytes, static_cast<int>(kMostKeyText), &symbol, nullptr);
    for (int i = 0; i < count && g_kept.count < kMostKeyText; ++i) {
        g_kept.codePoints[g_kept.count++] = static_cast<unsigned char>(bytes[i]);
    }
    if (count <= 0 && (symbol & 0xFF000000ul) == 0x01000000ul && g_kept.count < kMostKeyText) {
        g_kept.codePoints[g_kept.count++] = static_cast<char32_t>(symbol & 0x00FFFFFFul);
    }
}
#endif

}  // namespace

bool X11KeysAvailable() {
#if defined(SDL_VIDEO_DRIVER_X11)
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
#else
    return false;
#endif
}

void UseX11Keys(bool on) {
    if (on == g_bOn) return;
    if (on) {
        g_syswmBefore = SDL_EventState(SDL_SYSWMEVENT, SDL_QUERY);
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    } else {
        SDL_EventState(SDL_SYSWMEVENT, g_syswmBefore);
        g_kept.count = 0;
    }
    g_bOn = on;
}

bool UsingX11Keys() { return g_bOn; }

void KeepX11KeyText(const SDL_SysWMmsg* message) {
#if defined(SDL_VIDEO_DRIVER_X11)
    // With SDL's text input on (the game turned it on again) its own text comes: none is kept.
    if (!g_bOn || !message || message->subsystem != SDL_SYSWM_X11 || SDL_IsTextInputActive()) return;
    XEvent event = message->msg.x11.event;
    if (event.type == KeyPress) KeepText(event.xkey);
#else
    (void)message;
#endif
}

bool ForwardKeptX11KeyText() {
    bool taken = false;
    const KeptText text = g_kept;
    g_kept.count = 0;
    for (std::size_t i = 0; i < text.count; ++i) taken = ClientChar(static_cast<unsigned int>(text.codePoints[i])) || taken;
    return taken;
}

}  // namespace GUI
