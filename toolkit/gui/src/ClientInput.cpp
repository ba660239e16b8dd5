#include <QmrGui/ClientInput.h>
#include <QmrGui/GuiEvents.h>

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

// CEGUI's answer: true when the context used the event.
template <typename Inject>
bool InjectIntoContext(const char* what, Inject&& inject) {
    CEGUI::GUIContext* context = DefaultGuiContext();
    if (!context) return false;
    return GuardedGuiCall(what, false, [&] { return inject(*context); });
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
bool ClientKeyDown(unsigned int scanCode) {
    bool consumed = false;
    if (!MessageBoxBlocksInput()) {
        consumed = InjectIntoContext("ClientKeyDown", [scanCode](CEGUI::GUIContext& context) {
            return context.injectKeyDown(static_cast<CEGUI::Key::Scan>(scanCode));
        });
    }
    const bool taken = GuardedGuiCall("ClientKeyDown", false, [scanCode] {
        DispatchPendingClicks();
        return DispatchKey(kKeyStatePressed, scanCode);
    });
    return consumed || taken;
}

bool ClientKeyUp(unsigned int scanCode) {
    const bool consumed = InjectIntoContext("ClientKeyUp", [scanCode](CEGUI::GUIContext& context) {
        return context.injectKeyUp(static_cast<CEGUI::Key::Scan>(scanCode));
    });
    const bool taken = GuardedGuiCall("ClientKeyUp", false, [scanCode] {
        DispatchPendingClicks();
        return DispatchKey(kKeyStateReleased, scanCode);
    });
    return consumed || taken;
}

bool ClientChar(unsigned int codePoint) {
    if (MessageBoxBlocksInput()) return true;
    return InjectIntoContext("ClientChar", [codePoint](CEGUI::GUIContext& context) {
        return context.injectChar(static_cast<CEGUI::String::value_type>(codePoint));
    });
}

bool ClientMouseMove(float x, float y) {
    const bool consumed = InjectIntoContext("ClientMouseMove", [x, y](CEGUI::GUIContext& context) {
        return context.injectMousePosition(x, y);
    });
    GuardedGuiAction("ClientMouseMove", [] { DispatchPendingClicks(); });
    return consumed;
}

bool ClientMouseButtonDown(int button) {
    CEGUI::MouseButton ceguiButton = CEGUI::NoButton;
    if (!ToCeguiButton(button, ceguiButton)) return false;
    const bool consumed = InjectIntoContext("ClientMouseButtonDown", [ceguiButton](CEGUI::GUIContext& context) {
        return context.injectMouseButtonDown(ceguiButton);
    });
    GuardedGuiAction("ClientMouseButtonDown", [] { DispatchPendingClicks(); });
    return consumed;
}

bool ClientMouseButtonUp(int button) {
    CEGUI::MouseButton ceguiButton = CEGUI::NoButton;
    if (!ToCeguiButton(button, ceguiButton)) return false;
    const bool consumed = InjectIntoContext("ClientMouseButtonUp", [ceguiButton](CEGUI::GUIContext& context) {
        return context.injectMouseButtonUp(ceguiButton);
    });
    GuardedGuiAction("ClientMouseButtonUp", [] { DispatchPendingClicks(); });
    return consumed;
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
