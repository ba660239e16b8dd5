#include <QmrGui/ClientInput.h>

#include "EventDispatch.h"
#include "GuiBootstrap.h"
#include "GuiLog.h"
#include "GuiRegistry.h"

#include <CEGUI/GUIContext.h>
#include <CEGUI/InputEvent.h>
#include <CEGUI/System.h>
#include <CEGUI/WindowManager.h>

namespace GUI {

namespace {

template <typename Inject>
void InjectIntoContext(const char* what, Inject&& inject) {
    CEGUI::GUIContext* context = DefaultGuiContext();
    if (!context) return;
    GuardedGuiAction(what, [&] { inject(*context); });
}

bool ToCeguiButton(int button, CEGUI::MouseButton& out) {
    switch (button) {
        case 0: out = CEGUI::LeftButton; return true;
        case 1: out = CEGUI::RightButton; return true;
        case 2: out = CEGUI::MiddleButton; return true;
        default: return false;
    }
}

}  // namespace

// Keys go into CEGUI first (so the focused edit box has acted on them), then to the
// listeners. While a message box is up, keyboard input goes to the listeners only.
void ClientKeyDown(unsigned int scanCode) {
    if (!MessageBoxBlocksInput()) {
        InjectIntoContext("ClientKeyDown", [scanCode](CEGUI::GUIContext& context) {
            context.injectKeyDown(static_cast<CEGUI::Key::Scan>(scanCode));
        });
    }
    GuardedGuiAction("ClientKeyDown", [scanCode] {
        DispatchPendingClicks();
        DispatchKey(1, scanCode);
    });
}

void ClientKeyUp(unsigned int scanCode) {
    InjectIntoContext("ClientKeyUp", [scanCode](CEGUI::GUIContext& context) {
        context.injectKeyUp(static_cast<CEGUI::Key::Scan>(scanCode));
    });
    GuardedGuiAction("ClientKeyUp", [scanCode] {
        DispatchPendingClicks();
        DispatchKey(0, scanCode);
    });
}

void ClientChar(unsigned int codePoint) {
    if (MessageBoxBlocksInput()) return;
    InjectIntoContext("ClientChar", [codePoint](CEGUI::GUIContext& context) {
        context.injectChar(static_cast<CEGUI::String::value_type>(codePoint));
    });
}

void ClientMouseMove(float x, float y) {
    InjectIntoContext("ClientMouseMove", [x, y](CEGUI::GUIContext& context) { context.injectMousePosition(x, y); });
    GuardedGuiAction("ClientMouseMove", [] { DispatchPendingClicks(); });
}

void ClientMouseButtonDown(int button) {
    CEGUI::MouseButton ceguiButton = CEGUI::NoButton;
    if (!ToCeguiButton(button, ceguiButton)) return;
    InjectIntoContext("ClientMouseButtonDown", [ceguiButton](CEGUI::GUIContext& context) {
        context.injectMouseButtonDown(ceguiButton);
    });
    GuardedGuiAction("ClientMouseButtonDown", [] { DispatchPendingClicks(); });
}

void ClientMouseButtonUp(int button) {
    CEGUI::MouseButton ceguiButton = CEGUI::NoButton;
    if (!ToCeguiButton(button, ceguiButton)) return;
    InjectIntoContext("ClientMouseButtonUp", [ceguiButton](CEGUI::GUIContext& context) {
        context.injectMouseButtonUp(ceguiButton);
    });
    GuardedGuiAction("ClientMouseButtonUp", [] { DispatchPendingClicks(); });
}

void ClientFramePump(double elapsedSeconds) {
    GuiRegistry& registry = GuiRegistry::Instance();
    const std::int64_t before = registry.NowMicroseconds();
    registry.AdvanceClock(elapsedSeconds);
    const float advanced = static_cast<float>(registry.NowMicroseconds() - before) / 1.0e6f;
    if (CEGUI::System* system = CEGUI::System::getSingletonPtr()) {
        GuardedGuiAction("ClientFramePump", [system, advanced] {
            system->injectTimePulse(advanced);
            system->getDefaultGUIContext().injectTimePulse(advanced);
        });
    }
    GuardedGuiAction("ClientFramePump", [&registry] {
        DispatchPendingClicks();
        registry.FireDueTimers();
    });
    // A safe point: no CEGUI event is being fired, so windows destroyed meanwhile can go.
    if (CEGUI::WindowManager* windows = CEGUI::WindowManager::getSingletonPtr()) {
        GuardedGuiAction("ClientFramePump", [windows] { windows->cleanDeadPool(); });
    }
}

}  // namespace GUI
