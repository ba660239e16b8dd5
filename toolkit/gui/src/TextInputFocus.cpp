/*
 * Works out which edit box has the keyboard and tells the client's listener when the answer
 * changes. Changes only raise a flag or move the registry's tree generation; SettleTextInput
 * checks both and calls Settle, which brings composition and notices in line with the box before
 * it compares and reports. The state is held in plain globals without a lock, so the calls belong
 * on one thread.
 */
#include "TextInputFocus.h"

#include <QmrGui/ClientTextInput.h>

#include "Composition.h"
#include "ControlWindows.h"
#include "EditboxNotices.h"
#include "EventDispatch.h"
#include "GuiBootstrap.h"
#include "GuiLog.h"
#include "KeyboardFocus.h"

#include <CEGUI/GUIContext.h>
#include <CEGUI/Window.h>
#include <CEGUI/widgets/Editbox.h>

namespace GUI {

namespace text_input_detail {
bool g_bMayHaveChanged = true;
std::uint64_t g_nSettledTree = 0;
}  // namespace text_input_detail

namespace {

TextInputListener g_pListener = nullptr;
void* g_pListenerContext = nullptr;
TextInputState g_told;  // what the listener was told last
bool g_bCaretMoved = false;

// Leaves out compositionDropped, a one-time event that Settle tests separately.
bool SameState(const TextInputState& a, const TextInputState& b) {
    return a.active == b.active && a.masked == b.masked && a.x == b.x && a.y == b.y && a.width == b.width &&
           a.height == b.height;
}

TextInputState StateOf(CEGUI::Window* box) {
    TextInputState state;
    if (!box) return state;
    state.active = true;
    if (const CEGUI::Editbox* editbox = AsCeguiEditbox(box)) state.masked = editbox->isTextMasked();
    const CEGUI::Rectf rect = box->getUnclippedOuterRect().get();
    state.x = rect.left();
    state.y = rect.top();
    state.width = rect.getWidth();
    state.height = rect.getHeight();
    return state;
}

// The client's own code: its exception is kept and leaves through the client's call.
TEVRANO_CATCHES_FORCED_UNWIND void Tell(const TextInputState& state) {
    if (!g_pListener) return;
    try {
        g_pListener(state, g_pListenerContext);
    } catch (abi::__forced_unwind&) {
        // Thread cancellation unwinds this way; swallowing it would abort the process.
        throw;
    } catch (...) {
        KeepListenerException(std::current_exception());
    }
}

}  // namespace

CEGUI::Window* KeyboardEditbox() { return KeyboardEditboxOf(FocusedWindow()); }

CEGUI::Window* KeyboardEditboxOf(CEGUI::Window* focused) {
    if (!focused) return nullptr;
    const ControlRecord* record = GuiRegistry::Instance().FindByCegui(focused);
    if (!record || record->kind != ControlKind::Editbox) return nullptr;
    if (!focused->isEffectiveVisible() || MessageBoxBlocksInput()) return nullptr;
    return focused;
}

void TextInputCaretMoved() {
    g_bCaretMoved = true;
    TextInputMayHaveChanged();
}

// An empty optional has the focus read here; one holding null means nothing is focused.
void text_input_detail::Settle(std::optional<CEGUI::Window*> focused) {
    GuardedGuiAction("following the text input", [focused] {
        // Looked at again after each step: the notices may change the tree once more.
        CEGUI::Window* box = focused ? KeyboardEditboxOf(*focused) : KeyboardEditbox();
        KeepCompositionTo(box);
        UpdateEditboxNotices(box);
        // Cleared before Tell, so a change flagged while the listener runs is kept for the next
        // settle.
        g_bMayHaveChanged = false;
        g_nSettledTree = GuiRegistry::Instance().TreeGeneration();
        TextInputState state = StateOf(box);
        state.compositionDropped = TakeDroppedComposition();
        const bool caretMoved = g_bCaretMoved && state.active;
        g_bCaretMoved = false;
        // A caret moving inside a box that stays at 10,20 leaves the states equal, yet is still
        // told.
        if (SameState(state, g_told) && !state.compositionDropped && !caretMoved) return;
        // Stored first, so a listener that throws is not told the same state again.
        g_told = state;
        Tell(state);
    });
}

TextInputState ClientTextInputState() {
    return GuardedGuiCall("ClientTextInputState", TextInputState{}, [] { return StateOf(KeyboardEditbox()); });
}

void ClientTextInputListener(TextInputListener onChange, void* context) {
    g_pListener = onChange;
    g_pListenerContext = context;
    // Back to inactive, so a new listener hears of a box already active, but of nothing when there
    // is none.
    g_told = TextInputState{};
    TextInputMayHaveChanged();
}

}  // namespace GUI
