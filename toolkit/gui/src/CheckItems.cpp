/*
 * Builds a check box group's items and finds them again. The names "Item0", "Item1" and so on are
 * the only link between the two functions, so both must form them alike.
 */
#include "CheckItems.h"

#include "ControlWindows.h"

#include <CEGUI/Window.h>
#include <CEGUI/widgets/ToggleButton.h>

#include <string>

namespace GUI {

void CreateCheckItems(CEGUI::Window* group, int count) {
    // Also keeps the divisions below from dividing by zero.
    if (count < 1) count = 1;
    for (int i = 0; i < count; ++i) {
        // With four items, item 1 spans 0.25 to 0.5; its right edge is worked out just as item 2's
        // left edge is, so they meet.
        const float left = static_cast<float>(i) / static_cast<float>(count);
        const float right = static_cast<float>(i + 1) / static_cast<float>(count);
        CreatePartWindow(
            group, kCheckBoxWindowType, CEGUI::String("Item" + std::to_string(i)),
            CEGUI::URect(CEGUI::UDim(left, 0), CEGUI::UDim(0, 0), CEGUI::UDim(right, 0), CEGUI::UDim(1, 0)));
    }
}

std::vector<CEGUI::ToggleButton*> CheckItemsOf(CEGUI::Window* group) {
    std::vector<CEGUI::ToggleButton*> items;
    if (!group) return items;
    for (std::size_t i = 0;; ++i) {
        const CEGUI::String name("Item" + std::to_string(i));
        // Stopping at the first gap keeps each item's place in the list equal to the number in its
        // name.
        if (!group->isChild(name)) break;
        auto* item = dynamic_cast<CEGUI::ToggleButton*>(group->getChild(name));
        if (!item) break;
        items.push_back(item);
    }
    return items;
}

}  // namespace GUI
