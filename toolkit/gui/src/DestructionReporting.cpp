/*
 * Remaps the toolkit's plain window types to a class that tells the registry of its destruction
 * from a virtual hook. WatchDestruction recognises such windows and leaves out the subscription.
 * Look, renderer and effect are carried over, so only the base class changes.
 */
#include "DestructionReporting.h"

#include <CEGUI/WindowFactoryManager.h>
#include <CEGUI/widgets/DefaultWindow.h>

#include <vector>

namespace GUI {

namespace {

class ReportingDefaultWindow : public DestructionReporting<CEGUI::DefaultWindow> {
public:
    // addWindowType registers the factory under this name; without it the inherited DefaultWindow
    // name would be used.
    static const CEGUI::String WidgetTypeName;
    using DestructionReporting<CEGUI::DefaultWindow>::DestructionReporting;
};

const CEGUI::String ReportingDefaultWindow::WidgetTypeName("QmrGui/ReportingDefaultWindowBase");

// The slash counts among the 7 characters: "QmrGui/Label" matches, "QmrGuiLayer1" does not.
bool IsToolkitType(const CEGUI::String& type) { return type.compare(0, 7, "QmrGui/") == 0; }

}  // namespace

void ReportDestructionOfPlainToolkitTypes() {
    // Once per System: every control's making asks for the look, and a scheme loaded again
    // later in the same System only costs its windows a subscription each.
    CEGUI::WindowFactoryManager& factories = CEGUI::WindowFactoryManager::getSingleton();
    if (factories.isFactoryPresent(ReportingDefaultWindow::WidgetTypeName)) return;
    factories.addWindowType<ReportingDefaultWindow>();
    // Copies, because the second loop changes the very map the iterator walks, and still needs
    // each mapping's values after its removal.
    std::vector<CEGUI::WindowFactoryManager::FalagardWindowMapping> plain;
    for (auto it = factories.getFalagardMappingIterator(); !it.isAtEnd(); ++it) {
        const CEGUI::WindowFactoryManager::FalagardWindowMapping& mapping = it.getCurrentValue();
        if (IsToolkitType(mapping.d_windowType) && mapping.d_baseType == CEGUI::DefaultWindow::WidgetTypeName) {
            plain.push_back(mapping);
        }
    }
    for (const CEGUI::WindowFactoryManager::FalagardWindowMapping& mapping : plain) {
        factories.removeFalagardWindowMapping(mapping.d_windowType);
        factories.addFalagardWindowMapping(mapping.d_windowType, ReportingDefaultWindow::WidgetTypeName,
                                           mapping.d_lookName, mapping.d_rendererType, mapping.d_effectName);
    }
}

}  // namespace GUI
