#pragma once
// The notices beside edit boxes (GUI::Editbox::SetNotices): each shows the warnings that hold
// for its box while that box has the keyboard, and is hidden otherwise.
namespace CEGUI {
class Window;
}

namespace GUI {

// `keyboardBox`: the edit box that has the keyboard now, or null.
void UpdateEditboxNotices(const CEGUI::Window* keyboardBox);

}  // namespace GUI
