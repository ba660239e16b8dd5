#pragma once
// The registry must forget a control's CEGUI window when CEGUI starts destroying it. Windows of
// the toolkit's own classes say so from their own virtual hook; a subscription on each control
// window instead would lengthen the event map that every event fired on it is looked up in (a
// click fires some twenty on the screen's windows). Windows of other classes (a type the game's
// scheme maps elsewhere, the layers) are subscribed instead (WatchDestruction).
#include "GuiRegistry.h"

#include <CEGUI/Window.h>

namespace GUI {

// What WatchDestruction knows a window that reports by itself by.
class ReportsItsDestruction {
protected:
    ~ReportsItsDestruction() = default;
};

template <typename Base>
class DestructionReporting : public Base, public ReportsItsDestruction {
public:
    using Base::Base;

protected:
    // Before CEGUI's event, as the subscription made when the window was made would have been.
    void onDestructionStarted(CEGUI::WindowEventArgs& e) override {
        GuiRegistry::Instance().ForgetCeguiWindow(this);
        Base::onDestructionStarted(e);
    }
};

// The toolkit scheme's types that CEGUI makes as plain windows (pictures, labels, the message
// box and its text, ...) made of a reporting class instead, once per CEGUI System. Called once
// the scheme is loaded; throws CEGUI exceptions.
void ReportDestructionOfPlainToolkitTypes();

}  // namespace GUI
