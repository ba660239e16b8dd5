#pragma once
// GUI::Size: a width and a height, the base a GUI::UVector2 is converted against.
// Plain value; no arithmetic and no comparison.
#include <platform/Export.h>

namespace GUI {

class TEVRANO_API Size {
public:
    // Leaves both fields unset (nothing is zeroed), as a plain value type does.
    Size() {}
    Size(float widthValue, float heightValue) : width(widthValue), height(heightValue) {}
    Size(const Size&) = default;
    Size& operator=(const Size&) = default;

    float width;
    float height;
};

}  // namespace GUI
