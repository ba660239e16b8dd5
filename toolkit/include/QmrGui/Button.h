#pragma once
#include <QmrGui/ButtonBase.h>

namespace GUI {

// An image button: normal, hover and pushed images from the imageset.
class Button : public ButtonBase {
public:
    using ButtonBase::ButtonBase;
};

}  // namespace GUI
