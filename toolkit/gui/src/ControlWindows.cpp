#include "ControlWindows.h"

#include "GuiBootstrap.h"
#include "GuiLog.h"
#include "GuiRegistry.h"

#include <CEGUI/Exceptions.h>
#include <CEGUI/Window.h>
#include <CEGUI/WindowManager.h>

namespace GUI {

namespace {

bool OnControlDestroyed(const CEGUI::EventArgs& args) {
    GuiRegistry::Instance().ForgetCeguiWindow(static_cast<const CEGUI::WindowEventArgs&>(args).window);
    return true;
}

CEGUI::URect FixedArea(const DesignRect& rect) {
    return CEGUI::URect(CEGUI::UDim(0, rect.x), CEGUI::UDim(0, rect.y), CEGUI::UDim(0, rect.x + rect.width),
                        CEGUI::UDim(0, rect.y + rect.height));
}

}  // namespace

void WatchDestruction(CEGUI::Window* window) {
    window->subscribeEvent(CEGUI::Window::EventDestructionStarted, CEGUI::Event::Subscriber(&OnControlDestroyed));
}

CEGUI::Window* CreateControlWindow(const CEGUI::String& type, const CEGUI::String& name, const DesignRect& rect,
                                   bool scaled) {
    if (!EnsureToolkitLook()) CEGUI_THROW(CEGUI::InvalidRequestException("the toolkit's scheme is not loaded"));
    CEGUI::Window* root = ScreenRootWindow();
    if (!root) CEGUI_THROW(CEGUI::InvalidRequestException("there is no root window"));
    CEGUI::WindowManager& windows = CEGUI::WindowManager::getSingleton();
    CEGUI::Window* window = windows.createWindow(type, name);
    try {
        window->setFont(ToolkitFontName());
        window->setArea(scaled ? ToUnifiedArea(rect) : FixedArea(rect));
        window->setVisible(false);
        root->addChild(window);
        WatchDestruction(window);
    } catch (...) {
        windows.destroyWindow(window);
        throw;
    }
    return window;
}

void DestroyUnheldWindow(CEGUI::Window* window) {
    GuardedGuiAction("destroying a control window",
                     [window] { CEGUI::WindowManager::getSingleton().destroyWindow(window); });
}

CEGUI::Window* CreatePartWindow(CEGUI::Window* parent, const CEGUI::String& type, const CEGUI::String& name,
                                const CEGUI::URect& area) {
    CEGUI::Window* part = CEGUI::WindowManager::getSingleton().createWindow(type, name);
    part->setFont(ToolkitFontName());
    part->setArea(area);
    parent->addChild(part);  // a part dies with its control
    return part;
}

}  // namespace GUI
