#include <QmrGui/Editbox.h>

#include "GuiLog.h"

#include <CEGUI/widgets/Editbox.h>

namespace GUI {

void Editbox::setTextMasked(bool masked) {
    if (auto* editbox = dynamic_cast<CEGUI::Editbox*>(GetCeguiWindow())) {
        GuardedGuiAction("setTextMasked", [&] { editbox->setTextMasked(masked); });
    }
}

}  // namespace GUI
