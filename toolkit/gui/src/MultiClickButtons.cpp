#include "ControlWindows.h"
#include "DestructionReporting.h"

#include <CEGUI/WindowFactoryManager.h>
#include <CEGUI/widgets/PushButton.h>
#include <CEGUI/widgets/ToggleButton.h>

namespace GUI {

namespace {

// CEGUI reports the second and third press of a fast click series as a double or triple click
// instead of a press, so its buttons and toggle buttons would ignore them: a player's double
// click on a check box would tick it once. Here every press of the series presses the control.
template <typename Base>
class EveryPressButton : public DestructionReporting<Base> {
public:
    static const CEGUI::String WidgetTypeName;

    EveryPressButton(const CEGUI::String& type, const CEGUI::String& name) : DestructionReporting<Base>(type, name) {}

protected:
    void onMouseDoubleClicked(CEGUI::MouseEventArgs& e) override { this->onMouseButtonDown(e); }
    void onMouseTripleClicked(CEGUI::MouseEventArgs& e) override { this->onMouseButtonDown(e); }
};

template <>
const CEGUI::String EveryPressButton<CEGUI::PushButton>::WidgetTypeName("QmrGui/EveryPressPushButtonBase");
template <>
const CEGUI::String EveryPressButton<CEGUI::ToggleButton>::WidgetTypeName("QmrGui/EveryPressToggleButtonBase");

// The scheme's `type`, when it is mapped onto CEGUI's `base`, mapped onto `Replacement` instead.
template <typename Replacement>
void Rebase(CEGUI::WindowFactoryManager& factories, const CEGUI::String& type, const CEGUI::String& base) {
    if (!factories.isFactoryPresent(Replacement::WidgetTypeName)) factories.addWindowType<Replacement>();
    if (!factories.isFalagardMappedType(type)) return;
    const CEGUI::WindowFactoryManager::FalagardWindowMapping mapping = factories.getFalagardMappingForType(type);
    if (mapping.d_baseType != base) return;
    factories.removeFalagardWindowMapping(type);
    factories.addFalagardWindowMapping(type, Replacement::WidgetTypeName, mapping.d_lookName, mapping.d_rendererType,
                                       mapping.d_effectName);
}

}  // namespace

void CountEveryPressOfButtonTypes() {
    CEGUI::WindowFactoryManager& factories = CEGUI::WindowFactoryManager::getSingleton();
    for (const char* type : {kImageButtonWindowType, kOkButtonWindowType}) {
        Rebase<EveryPressButton<CEGUI::PushButton>>(factories, type, CEGUI::PushButton::WidgetTypeName);
    }
    Rebase<EveryPressButton<CEGUI::ToggleButton>>(factories, kCheckBoxWindowType, CEGUI::ToggleButton::WidgetTypeName);
}

}  // namespace GUI
