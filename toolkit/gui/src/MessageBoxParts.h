#pragma once
// The inside of a message box: the text "Text" and the OK button "OK" (labelled 确定, in the game's language), laid
// out on the box's centre panel. Returns the OK button.
namespace CEGUI {
class Window;
}

namespace GUI {

CEGUI::Window* CreateMessageBoxParts(CEGUI::Window* box);
CEGUI::Window* MessageTextOf(CEGUI::Window* box);

}  // namespace GUI
