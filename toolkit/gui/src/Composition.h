#pragma once
// An input method's composition in the box that has the keyboard: drawn at its caret, marked
// as not yet typed, never part of the box's text. A masked box takes none: what an input
// method composes there, and the commit that follows, is refused and the box's notice says so.
#include <CEGUI/String.h>

namespace CEGUI {
class Window;
}

namespace GUI {

// The composition `text` for `box` (the box with the keyboard): shown, changed, or ended when
// empty.
void ComposeInto(CEGUI::Window& box, const CEGUI::String& text);
// The composition shown, if any, goes without a commit (the box lost the keyboard, the display
// was resized); the client is told to drop its own.
void DropComposition();
// `box` lost the keyboard (or it is null: none has it): a composition elsewhere is dropped.
void KeepCompositionTo(const CEGUI::Window* box);
// A commit's text is coming into `box`: the composition shown there is replaced by it. False
// when `box` is a masked box an input method composed into: the text is refused.
bool TakesCommitInto(const CEGUI::Window* box);
// A key was pressed: text that comes now is the key's own, not a refused composition's commit.
void NoteKeyPress();
// Whether an input method started to compose into the masked `box` since it got the keyboard.
bool InputMethodRefusedIn(const CEGUI::Window* box);
// Whether a composition went without a commit since the last call (and forgets it).
bool TakeDroppedComposition();

}  // namespace GUI
