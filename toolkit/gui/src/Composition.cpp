#include "Composition.h"

#include "GuiLog.h"
#include "TextInputFocus.h"

#include <CEGUI/Font.h>
#include <CEGUI/WindowManager.h>
#include <CEGUI/falagard/WidgetLookManager.h>
#include <CEGUI/widgets/Editbox.h>

#include <algorithm>

namespace GUI {

namespace {

const CEGUI::String kOverlayType("QmrGui/Composition");
const CEGUI::String kOverlayName("Composition");
const CEGUI::String kTextArea("TextArea");

struct CompositionState {
    CEGUI::Window* box = nullptr;      // the box a composition is shown in
    CEGUI::Window* overlay = nullptr;  // its child that shows it
    // A masked box an input method composed into (compared only, never followed): while the
    // composition goes on, and afterwards until the next key press (its commit may come before
    // or after the input method says it ended), text into it is refused.
    const CEGUI::Window* refusingBox = nullptr;
    bool refusedComposing = false;
    bool refusedCommitDue = false;
    bool dropped = false;  // a composition went without a commit since the client was last told
};
CompositionState g_state;

bool ForgetOverlay(const CEGUI::EventArgs&) {
    // The box went (its screen was released) with the composition in it.
    g_state.box = nullptr;
    g_state.overlay = nullptr;
    g_state.dropped = true;
    TextInputMayHaveChanged();
    return true;
}

// The part of the box its text is drawn in, in pixels of the box.
CEGUI::Rectf TextAreaOf(const CEGUI::Window& box) {
    const CEGUI::Rectf whole(CEGUI::Vector2f(0.0f, 0.0f), box.getPixelSize());
    CEGUI::WidgetLookManager& looks = CEGUI::WidgetLookManager::getSingleton();
    if (box.getLookNFeel().empty() || !looks.isWidgetLookAvailable(box.getLookNFeel())) return whole;
    const CEGUI::WidgetLookFeel& look = looks.getWidgetLook(box.getLookNFeel());
    if (!look.isNamedAreaDefined(kTextArea)) return whole;
    return look.getNamedArea(kTextArea).getArea().getPixelRect(box);
}

// At the caret, as wide as the composition in the box's font; moved left so that it ends in
// the box where the text before the caret leaves too little room, never left of the text.
void PlaceOverlay(const CEGUI::Editbox& box, CEGUI::Window& overlay, const CEGUI::String& text) {
    const CEGUI::Font* font = box.getFont();
    if (!font) return;
    const CEGUI::Rectf area = TextAreaOf(box);
    const CEGUI::String& shown = box.getTextVisual();
    const CEGUI::String::size_type caret = std::min(box.getCaretIndex(), shown.length());
    const float beforeCaret = box.isTextMasked() ? font->getTextAdvance(CEGUI::String(caret, box.getMaskCodePoint()))
                                                 : font->getTextAdvance(shown.substr(0, caret));
    const float width = font->getTextExtent(text) + 2.0f;
    const float left = std::max(area.left(), std::min(area.left() + beforeCaret, area.right() - width));
    overlay.setArea(CEGUI::URect(CEGUI::UDim(0.0f, left), CEGUI::UDim(0.0f, area.top()),
                                 CEGUI::UDim(0.0f, left + width), CEGUI::UDim(0.0f, area.bottom())));
}

void RemoveOverlay() {
    CEGUI::Window* overlay = g_state.overlay;
    g_state.box = nullptr;
    g_state.overlay = nullptr;
    if (overlay) {
        GuardedGuiAction("removing a composition", [overlay] {
            overlay->removeAllEvents();
            CEGUI::WindowManager::getSingleton().destroyWindow(overlay);
        });
    }
}

CEGUI::Window* MakeOverlay(CEGUI::Window& box) {
    CEGUI::Window* overlay = CEGUI::WindowManager::getSingleton().createWindow(kOverlayType, kOverlayName);
    overlay->setFont(box.getFont());
    overlay->setMousePassThroughEnabled(true);
    overlay->setClippedByParent(false);  // a long composition may reach past the box
    overlay->subscribeEvent(CEGUI::Window::EventDestructionStarted, CEGUI::Event::Subscriber(&ForgetOverlay));
    box.addChild(overlay);
    return overlay;
}

void StopRefusing() {
    g_state.refusingBox = nullptr;
    g_state.refusedComposing = false;
    g_state.refusedCommitDue = false;
}

}  // namespace

void ComposeInto(CEGUI::Window& box, const CEGUI::String& text) {
    auto* editbox = dynamic_cast<CEGUI::Editbox*>(&box);
    if (!editbox) return;
    if (editbox->isTextMasked()) {
        // Nothing is drawn: the masked box types only the keys' own characters.
        if (!text.empty()) {
            if (g_state.refusingBox != &box) StopRefusing();
            g_state.refusingBox = &box;
            g_state.refusedComposing = true;
        } else if (g_state.refusingBox == &box) {
            g_state.refusedComposing = false;
            g_state.refusedCommitDue = true;
        }
        TextInputMayHaveChanged();
        return;
    }
    if (text.empty()) {
        RemoveOverlay();
        return;
    }
    if (g_state.box != &box) {
        if (g_state.box) DropComposition();
        GuardedGuiAction("showing a composition", [&] {
            g_state.overlay = MakeOverlay(box);
            g_state.box = &box;
        });
    }
    if (CEGUI::Window* overlay = g_state.overlay) {
        GuardedGuiAction("showing a composition", [&] {
            overlay->setText(text);
            PlaceOverlay(*editbox, *overlay, text);
        });
    }
}

void DropComposition() {
    if (g_state.box) g_state.dropped = true;
    RemoveOverlay();
    if (g_state.refusedComposing) g_state.dropped = true;
    g_state.refusedComposing = false;
    TextInputMayHaveChanged();
}

void KeepCompositionTo(const CEGUI::Window* box) {
    if (g_state.box && g_state.box != box) DropComposition();
    if (g_state.refusingBox && g_state.refusingBox != box) {
        if (g_state.refusedComposing) g_state.dropped = true;
        StopRefusing();
    }
}

bool TakesCommitInto(const CEGUI::Window* box) {
    if (box && box == g_state.refusingBox && (g_state.refusedComposing || g_state.refusedCommitDue)) return false;
    if (g_state.box && g_state.box == box) RemoveOverlay();  // the commit replaces it
    return true;
}

void NoteKeyPress() { g_state.refusedCommitDue = false; }

bool InputMethodRefusedIn(const CEGUI::Window* box) { return box && box == g_state.refusingBox; }

bool TakeDroppedComposition() {
    const bool dropped = g_state.dropped;
    g_state.dropped = false;
    return dropped;
}

}  // namespace GUI
