#include <QmrGui/Editbox.h>

#include <CEGUI/widgets/Editbox.h>

namespace GUI {

void Editbox::setTextMasked(bool masked) {
    if (auto* editbox = dynamic_cast<CEGUI::Editbox*>(GetCeguiWindow())) editbox->setTextMasked(masked);
}

}  // namespace GUI
