/*
 * Turns one SDL event per call into the matching toolkit call and returns what the caller has to
 * do itself. A quit event and the F12 press return early without reaching the toolkit; other
 * events end in None, whether they were forwarded or ignored.
 */
#include "InputForwarder.h"

#include "KeyMapping.h"

#include <QmrGui/ClientInput.h>
#include <SDL.h>
#include <platform/CString.h>

namespace {

int ToolkitMouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// Typed text, including what an input method composes (Chinese), as code points.
void ForwardText(const char* utf8) {
    for (const char32_t codePoint : CString::FromUtf8(utf8).ToCodePoints()) GUI::ClientChar(codePoint);
}

}  // namespace

WindowRequest ForwardInput(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        return WindowRequest::Quit;
    case SDL_KEYDOWN:
        if (event.key.keysym.scancode == SDL_SCANCODE_F12) return WindowRequest::Screenshot;
        // A code of zero means there is nothing to forward, so the key is dropped here and on
        // release.
        if (const unsigned int code = CeguiScanCode(event.key.keysym.scancode)) GUI::ClientKeyDown(code);
        break;
    case SDL_KEYUP:
        if (const unsigned int code = CeguiScanCode(event.key.keysym.scancode)) GUI::ClientKeyUp(code);
        break;
    case SDL_TEXTINPUT:
        ForwardText(event.text.text);
        break;
    case SDL_MOUSEMOTION:
        GUI::ClientMouseMove(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int button = ToolkitMouseButton(event.button.button);
        if (button < 0) break;
        // The pointer moves first, so the click lands at this event's position even when no motion
        // event came before it.
        GUI::ClientMouseMove(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        if (event.type == SDL_MOUSEBUTTONDOWN) GUI::ClientMouseButtonDown(button);
        else GUI::ClientMouseButtonUp(button);
        break;
    }
    default:
        break;
    }
    return WindowRequest::None;
}
