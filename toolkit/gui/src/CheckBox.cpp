/*
 * Sets the images of a check box group's items and sets or reads their selection. The items' own
 * windows hold that state: each method looks them up afresh through CheckItemsOf, and an item's
 * position in that list is the index callers use.
 */
#include <QmrGui/CheckBox.h>

#include "CeguiText.h"
#include "CheckItems.h"
#include "GuiLog.h"
#include "ImagesetCatalog.h"

#include <CEGUI/widgets/ToggleButton.h>

namespace GUI {

// The images are stretched over each item, whose size comes from the placement entry;
// `width` and `height` (the images' size in the imageset) are not needed for that.
int CheckBox::SetCheckImage(CString imageset, CString uncheckedImage, CString checkedImage, int /*width*/,
                            int /*height*/) {
    return GuardedGuiCall("SetCheckImage", -1, [&] {
        const CEGUI::String unchecked = ImagesetCatalog::Instance().Resolve(imageset, uncheckedImage, true);
        const CEGUI::String checked = ImagesetCatalog::Instance().Resolve(imageset, checkedImage, true);
        // Both names are resolved before an item is touched, so one missing image cannot leave the
        // group with a new picture for one state and an old one for the other. If both are
        // missing, the log names the unchecked one.
        if (unchecked.empty() || checked.empty()) {
            LogGuiFailure("SetCheckImage",
                          "no image " +
                              (imageset + u"/" + (unchecked.empty() ? uncheckedImage : checkedImage)).ToUtf8() +
                              "; the check box keeps its images");
            return -1;
        }
        for (CEGUI::ToggleButton* item : CheckItemsOf(GetCeguiWindow())) {
            item->setProperty("UncheckedImage", unchecked);
            item->setProperty("CheckedImage", checked);
        }
        // Also the result for a group without items, where the loop had nothing to set.
        return 0;
    });
}

void CheckBox::SetCheckSelect(int index, bool selected) {
    GuardedGuiAction("SetCheckSelect", [&] {
        const std::vector<CEGUI::ToggleButton*> items = CheckItemsOf(GetCeguiWindow());
        // With three items, 0 to 2 are accepted; another index changes nothing and is not
        // reported.
        if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return;
        items[static_cast<std::size_t>(index)]->setSelected(selected);
    });
}

void CheckBox::GetSelect(CUIntArray& selected) const {
    // Cleared ahead of the lookup, so a group without items yields an empty list, not the caller's
    // old indices.
    selected.RemoveAll();
    GuardedGuiAction("GetSelect", [&] {
        const std::vector<CEGUI::ToggleButton*> items = CheckItemsOf(GetCeguiWindow());
        // Indices come out ascending: items 0 and 2 selected give 0, 2.
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i]->isSelected()) selected.Add(static_cast<UINT>(i));
        }
    });
}

}  // namespace GUI
