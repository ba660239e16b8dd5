#include <QmrGui/Editbox.h>

#include "GuiLog.h"

#include "ControlWindows.h"

#include <CEGUI/WindowFactoryManager.h>
#include <CEGUI/widgets/Editbox.h>

namespace GUI {

namespace {

// CEGUI's edit box, except that a masked text never reaches the clipboard: copying and cutting
// are refused (the selection and the text stay), pasting into it works as ever.
class GuardedEditbox : public CEGUI::Editbox {
public:
    static const CEGUI::String WidgetTypeName;

    GuardedEditbox(const CEGUI::String& type, const CEGUI::String& name) : CEGUI::Editbox(type, name) {}

    bool performCopy(CEGUI::Clipboard& clipboard) override {
        return !isTextMasked() && CEGUI::Editbox::performCopy(clipboard);
    }
    bool performCut(CEGUI::Clipboard& clipboard) override {
        return !isTextMasked() && CEGUI::Editbox::performCut(clipboard);
    }
};

const CEGUI::String GuardedEditbox::WidgetTypeName("QmrGui/GuardedEditboxBase");

}  // namespace

void GuardEditboxType(const CEGUI::String& editboxType) {
    CEGUI::WindowFactoryManager& factories = CEGUI::WindowFactoryManager::getSingleton();
    if (!factories.isFactoryPresent(GuardedEditbox::WidgetTypeName)) factories.addWindowType<GuardedEditbox>();
    if (!factories.isFalagardMappedType(editboxType)) return;
    const CEGUI::WindowFactoryManager::FalagardWindowMapping mapping = factories.getFalagardMappingForType(editboxType);
    if (mapping.d_baseType == GuardedEditbox::WidgetTypeName) return;
    factories.removeFalagardWindowMapping(editboxType);
    factories.addFalagardWindowMapping(editboxType, GuardedEditbox::WidgetTypeName, mapping.d_lookName,
                                       mapping.d_rendererType, mapping.d_effectName);
}

void Editbox::setTextMasked(bool masked) {
    if (auto* editbox = dynamic_cast<CEGUI::Editbox*>(GetCeguiWindow())) {
        GuardedGuiAction("setTextMasked", [&] { editbox->setTextMasked(masked); });
    }
}

}  // namespace GUI
