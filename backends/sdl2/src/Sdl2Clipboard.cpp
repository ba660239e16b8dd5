/*
 * Connects CEGUI's clipboard to SDL's through one provider object that CEGUI calls back on copy,
 * cut and paste. The key translator names the request, the provider is put in place just before it
 * is made, and only plain text crosses over.
 */
#include "Sdl2Clipboard.h"

#include <CEGUI/Clipboard.h>
#include <CEGUI/Exceptions.h>
#include <CEGUI/System.h>

#include <string>

namespace GUI {

namespace {

constexpr const char* kPlainText = "text/plain";

class SdlClipboard : public CEGUI::NativeClipboardProvider {
public:
    void sendToClipboard(const CEGUI::String& mimeType, void* buffer, size_t size) override {
        if (mimeType != kPlainText) return;
        // The buffer comes with a length while SDL wants NUL-terminated text, so the copy supplies
        // the terminator.
        const std::string text(static_cast<const char*>(buffer), size);
        SDL_SetClipboardText(text.c_str());
    }

    // The desktop's text as it is: what a box takes of it is the toolkit's rule.
    void retrieveFromClipboard(CEGUI::String& mimeType, void*& buffer, size_t& size) override {
        m_text.clear();
        if (char* text = SDL_GetClipboardText()) {
            // SDL's string belongs to the caller: it is copied into the member, which outlives
            // this call, and then freed.
            m_text = text;
            SDL_free(text);
        }
        mimeType = kPlainText;
        buffer = m_text.data();
        size = m_text.size();
    }

private:
    std::string m_text;  // what the last retrieval handed CEGUI: it copies it at once
};

// CEGUI holds only a pointer to it, so it has static lifetime and can serve a System that was made
// again.
SdlClipboard g_sdlClipboard;

}  // namespace

void UseSdlClipboard() {
    CEGUI::System* system = CEGUI::System::getSingletonPtr();
    if (!system) return;
    CEGUI_TRY {
        CEGUI::Clipboard* clipboard = system->getClipboard();
        if (clipboard && !clipboard->getNativeProvider()) clipboard->setNativeProvider(&g_sdlClipboard);
    }
    CEGUI_CATCH(const CEGUI::Exception&) {}
}

ClipboardKey ClipboardKeyOf(const SDL_Keysym& key) {
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    const bool alt = (key.mod & (KMOD_ALT | KMOD_GUI)) != 0;
    // Ctrl+Alt+C, for instance, is not a copy.
    if (alt) return ClipboardKey::None;
    if (ctrl && !shift) {
        switch (key.sym) {
            case SDLK_c:
            case SDLK_INSERT: return ClipboardKey::Copy;
            case SDLK_x: return ClipboardKey::Cut;
            case SDLK_v: return ClipboardKey::Paste;
            default: return ClipboardKey::None;
        }
    }
    // With both Ctrl and Shift held neither branch matches, so Ctrl+Shift+V gives None.
    if (shift && !ctrl && key.sym == SDLK_INSERT) return ClipboardKey::Paste;
    return ClipboardKey::None;
}

}  // namespace GUI
