#pragma once
// The edit box that has the keyboard, and what the client's text input should be for it
// (<QmrGui/ClientTextInput.h>). Worked out again only after something that may change it, at
// the end of each client call, where the client's listener is told.
#include "GuiRegistry.h"

#include <cstdint>
#include <optional>

namespace CEGUI {
class Window;
}

namespace GUI {

// The toolkit's edit box that has the keyboard now: focused, shown, and no message box of a
// shown screen up; null when there is none.
CEGUI::Window* KeyboardEditbox();
// The same, for the given focused window (the context root's active child), already read.
CEGUI::Window* KeyboardEditboxOf(CEGUI::Window* focused);

namespace text_input_detail {
extern bool g_bMayHaveChanged;
extern std::uint64_t g_nSettledTree;
void Settle(std::optional<CEGUI::Window*> focused);
}  // namespace text_input_detail

// Something that may change which box has the keyboard, where it is, what is beside it or what
// the client should be told happened (focus, caret, size, masking, lock keys, a composition).
inline void TextInputMayHaveChanged() { text_input_detail::g_bMayHaveChanged = true; }
// The caret of a box moved: the client hears of it even when nothing else changed.
void TextInputCaretMoved();

// At the end of every client call: a composition whose box lost the keyboard is dropped, the
// notices beside the boxes follow, and the client's listener hears of a changed state. Inline:
// most calls change nothing, and this check is all they pay. A caller that has just read the
// focused window, with nothing since that could move it, passes it to spare reading it again.
inline void SettleTextInput(std::optional<CEGUI::Window*> focused = std::nullopt) {
    if (text_input_detail::g_bMayHaveChanged ||
        text_input_detail::g_nSettledTree != GuiRegistry::Instance().TreeGeneration()) {
        text_input_detail::Settle(focused);
    }
}

}  // namespace GUI
