#pragma once
#include <QmrGui/WindowCommon.h>

namespace GUI {

class Editbox : public WindowCommon {
public:
    using WindowCommon::WindowCommon;
    // The CEGUI window that holds the text.
    CEGUI::Window* GetWindow() const { return GetCeguiWindow(); }
    void setTextMasked(bool masked);
};

}  // namespace GUI
