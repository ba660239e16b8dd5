// GUI::Window's registration, timers, settings lookup and unloading. The state lives in the
// toolkit's registry, keyed by the Window's address.
#include <QmrGui/Window.h>

#include "CeguiText.h"
#include "GuiLog.h"
#include "GuiRegistry.h"
#include "SettingsWritesKept.h"

#include <QmrIniProc/IniProc.h>

#include <CEGUI/Window.h>

namespace GUI {

Window::~Window() {
    // Never throws: a destroyed listener is unregistered, its timers killed and its controls
    // released like UnloadGui does, and its kept settings writes given up.
    GuardedGuiAction("destroying a listener", [this] {
        GuiRegistry::Instance().ForgetWindow(this);
        GiveUpSettingsWritesOf(this);
    });
}

int Window::CreateListener(void* /*root*/, CString name, bool listen) {
    return GuardedGuiCall("CreateListener " + name.ToUtf8(), -1, [&] {
        GuiRegistry& registry = GuiRegistry::Instance();
        const CEGUI::String screen = ToCeguiString(name);
        const ControlRecord* top = registry.FindTopByName(screen, this);
        CEGUI::Window* topWindow = top ? top->control->GetCeguiWindow() : nullptr;
        if (!listen) {
            registry.RemoveListener(this, screen);
            if (topWindow) topWindow->hide();
            registry.TreeChanged();
            return 0;
        }
        if (!topWindow) {
            LogGuiFailure("CreateListener", "no top control called " + name.ToUtf8() + "; nothing registered");
            return -1;
        }
        // Both or neither: a screen shown without its listener would not answer.
        const bool wasVisible = topWindow->isVisible();
        try {
            topWindow->show();
            registry.AddListener(this, screen);
        } catch (...) {
            if (!wasVisible) topWindow->hide();
            registry.TreeChanged();
            throw;
        }
        registry.TreeChanged();
        return 0;
    });
}

void Window::SetRootPointer(void* root) { m_pRootPointer = root; }

int Window::SetWindowTimer(int id, int milliseconds) {
    return GuiRegistry::Instance().SetTimer(this, id, milliseconds);
}

int Window::KillWindowTimer(int id) { return GuiRegistry::Instance().KillTimer(this, id); }

// The entry's whole text, however long: no buffer to cut it.
CString Window::GuiGetValueFromIni(CString section, CString key, CString file) {
    return _GetPrivateProfileValue(section, key, u"", file);
}

int Window::UnloadGui() {
    return GuardedGuiCall("UnloadGui", -1, [this] {
        GuiRegistry::Instance().ForgetWindow(this);
        GiveUpSettingsWritesOf(this);
        return 0;
    });
}

}  // namespace GUI
