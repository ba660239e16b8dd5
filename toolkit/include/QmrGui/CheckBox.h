#pragma once
#include <QmrGui/WindowCommon.h>

#include <platform/Collections.h>

#include <vector>

namespace GUI {

// A group of check items (AddCheckBoxGui's count); index 0 is the first.
class CheckBox : public WindowCommon {
public:
    using WindowCommon::WindowCommon;

    // Unchecked and checked images from `imageset`, drawn `width` x `height` pixels.
    int SetCheckImage(CString imageset, CString uncheckedImage, CString checkedImage, int width, int height);
    void SetCheckSelect(int index, bool selected);
    // Replaces the contents of `selected` with the indices of the checked items, in order;
    // empty when none is checked.
    void GetSelect(CUIntArray& selected) const;
};

}  // namespace GUI
