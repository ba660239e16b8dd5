#include "Sdl2X11Keys.h"

#include <QmrGui/ClientInput.h>

#include <SDL_syswm.h>

#include <cstddef>
#include <cstring>
#include <vector>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

namespace GUI {

namespace {

constexpr std::size_t kMostKeyText = 8;  // code points one key press may type

struct KeyText {
    char32_t codePoints[kMostKeyText] = {};
    std::size_t count = 0;
};
KeyText g_kept;
bool g_bReadingX11 = false;
Uint8 g_syswmBefore = SDL_DISABLE;  // SDL_SYSWMEVENT as it was before the X events were read

// The characters of a KeyPress as the keyboard prints them without an input method: the layout,
// Shift and the lock keys are the X server's; XLookupString's text is Latin-1, and a key whose
// symbol is a Unicode one (0x01000000 + code point) gives that character.
KeyText TextOf(const SDL_SysWMmsg& message) {
    KeyText text;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != KeyPress) return text;
    XKeyEvent key = message.msg.x11.event.xkey;
    char bytes[kMostKeyText + 1] = {};
    KeySym symbol = NoSymbol;
    const int count = XLookupString(&key, bytes, static_cast<int>(kMostKeyText), &symbol, nullptr);
    for (int i = 0; i < count; ++i) text.codePoints[text.count++] = static_cast<unsigned char>(bytes[i]);
    if (count <= 0 && (symbol & 0xFF000000ul) == 0x01000000ul) {
        text.codePoints[text.count++] = static_cast<char32_t>(symbol & 0x00FFFFFFul);
    }
#else
    (void)message;
#endif
    return text;
}

bool IsKeyPress(const SDL_Event& event) {
#if defined(SDL_VIDEO_DRIVER_X11)
    return event.type == SDL_SYSWMEVENT && event.syswm.msg && event.syswm.msg->subsystem == SDL_SYSWM_X11 &&
           event.syswm.msg->msg.x11.event.type == KeyPress;
#else
    (void)event;
    return false;
#endif
}

// `text` as SDL's text event of its key, UTF-8 in one event.
SDL_Event TextEventOf(const KeyText& text, Uint32 timestamp, Uint32 windowID) {
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    event.text.timestamp = timestamp;
    event.text.windowID = windowID;
    char* out = event.text.text;
    const char* const end = event.text.text + sizeof(event.text.text) - 1;
    for (std::size_t i = 0; i < text.count; ++i) {
        const char32_t c = text.codePoints[i];
        char bytes[4];
        int n = 0;
        if (c < 0x80) {
            bytes[n++] = static_cast<char>(c);
        } else if (c < 0x800) {
            bytes[n++] = static_cast<char>(0xC0 | (c >> 6));
            bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes[n++] = static_cast<char>(0xE0 | (c >> 12));
            bytes[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes[n++] = static_cast<char>(0xF0 | (c >> 18));
            bytes[n++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            bytes[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
        }
        if (out + n > end) break;
        std::memcpy(out, bytes, static_cast<std::size_t>(n));
        out += n;
    }
    return event;
}

// The whole queue, in one take (an X event's message stays valid only until SDL's next take).
std::vector<SDL_Event> TakeQueue() {
    const int count = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    std::vector<SDL_Event> queued(count > 0 ? static_cast<std::size_t>(count) : 0);
    if (queued.empty()) return queued;
    const int taken =
        SDL_PeepEvents(queued.data(), static_cast<int>(queued.size()), SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    queued.resize(taken > 0 ? static_cast<std::size_t>(taken) : 0);
    return queued;
}

bool IsComposition(const SDL_Event& event) {
    return event.type == SDL_TEXTEDITING || event.type == SDL_TEXTEDITING_EXT;
}

// Back into the queue, in order; with the X events' text made SDL's own, after each key, when
// the X events are no longer read. The X events go unless the game had asked for them; with
// `dropCompositions`, so do the input method's compositions.
void PutBack(const std::vector<SDL_Event>& queued, bool giveX11Text, bool dropCompositions = false) {
    std::vector<SDL_Event> out;
    out.reserve(queued.size() * 2);
    KeyText pending;
    for (const SDL_Event& event : queued) {
        if (dropCompositions && IsComposition(event)) {
            if (event.type == SDL_TEXTEDITING_EXT) SDL_free(event.editExt.text);
            continue;
        }
        if (giveX11Text && IsKeyPress(event)) pending = TextOf(*event.syswm.msg);
        const bool keepEvent = event.type != SDL_SYSWMEVENT || !giveX11Text || g_syswmBefore == SDL_ENABLE;
        if (keepEvent) out.push_back(event);
        if (event.type == SDL_KEYDOWN && pending.count > 0) {
            out.push_back(TextEventOf(pending, event.key.timestamp, event.key.windowID));
            pending.count = 0;
        }
    }
    if (!out.empty()) SDL_PeepEvents(out.data(), static_cast<int>(out.size()), SDL_ADDEVENT, 0, 0);
}

}  // namespace

bool X11KeysAvailable() {
#if defined(SDL_VIDEO_DRIVER_X11)
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
#else
    return false;
#endif
}

void SetKeyboardText(bool textInput, bool x11Keys) {
    const bool textInputWas = SDL_IsTextInputActive() == SDL_TRUE;
    const bool x11KeysWere = g_bReadingX11;
    if (textInput == textInputWas && x11Keys == x11KeysWere) return;
    const std::vector<SDL_Event> queued = TakeQueue();
    if (x11Keys && !x11KeysWere) {
        g_syswmBefore = SDL_EventState(SDL_SYSWMEVENT, SDL_QUERY);
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
    if (textInput && !textInputWas) SDL_StartTextInput();
    if (!textInput && textInputWas) SDL_StopTextInput();
    if (!x11Keys && x11KeysWere) SDL_EventState(SDL_SYSWMEVENT, g_syswmBefore);
    g_bReadingX11 = x11Keys;
    PutBack(queued, x11KeysWere && !x11Keys);
}

void ResetInputMethod() {
    if (!SDL_IsTextInputActive()) return;
    const std::vector<SDL_Event> queued = TakeQueue();
    SDL_StopTextInput();
    SDL_StartTextInput();
    PutBack(queued, false, true);
}

bool ForwardSysWMEvent(const SDL_SysWMmsg* message) {
    if (!message) return ForwardKeptX11KeyText();
    // Copied first: the characters handed on may change how keys come, which takes SDL's queue
    // and may reuse the storage of this message.
    const SDL_SysWMmsg copy = *message;
    const bool taken = ForwardKeptX11KeyText();
    // With SDL's text input on (the game turned it on again) its own text comes: none is kept.
    if (g_bReadingX11 && !SDL_IsTextInputActive()) g_kept = TextOf(copy);
    return taken;
}

bool ForwardKeptX11KeyText() {
    if (g_kept.count == 0) return false;
    const KeyText text = g_kept;
    g_kept.count = 0;
    bool taken = false;
    for (std::size_t i = 0; i < text.count; ++i)
        taken = ClientChar(static_cast<unsigned int>(text.codePoints[i])) || taken;
    return taken;
}

}  // namespace GUI
