#pragma once
// The items of a check box group: "Item0", "Item1", ... side by side, each an equal slice of
// the group's width and its full height. CEGUI toggles an item when it is clicked.
#include <vector>

namespace CEGUI {
class ToggleButton;
class Window;
}  // namespace CEGUI

namespace GUI {

void CreateCheckItems(CEGUI::Window* group, int count);
std::vector<CEGUI::ToggleButton*> CheckItemsOf(CEGUI::Window* group);

}  // namespace GUI
