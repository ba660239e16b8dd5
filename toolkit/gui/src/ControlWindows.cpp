/*
 * Makes the CEGUI windows of controls and of their inner parts, and ties a control window's end to
 * the registry. CreateControlWindow needs the toolkit's look and a screen root first; then
 * ParentForNewControl picks the design area or the owner's layer, and the new window is set up,
 * attached and watched. Until it is returned, a failure destroys it, so the caller gets either a
 * finished window or an exception.
 */
#include "ControlWindows.h"

#include "DestructionReporting.h"
#include "GuiBootstrap.h"
#include "GuiLog.h"
#include "GuiRegistry.h"

#include <CEGUI/Exceptions.h>
#include <CEGUI/Window.h>
#include <CEGUI/WindowManager.h>

#include <string>

namespace GUI {

namespace {

bool OnControlDestroyed(const CEGUI::EventArgs& args) {
    GuiRegistry::Instance().ForgetCeguiWindow(static_cast<const CEGUI::WindowEventArgs&>(args).window);
    return true;
}

// A URect holds edges, not a size: x 10 with width 100 gives a left edge at 10 and a right edge at
// 110 pixels, whatever the parent's size.
CEGUI::URect FixedArea(const DesignRect& rect) {
    return CEGUI::URect(CEGUI::UDim(0, rect.x), CEGUI::UDim(0, rect.y), CEGUI::UDim(0, rect.x + rect.width),
                        CEGUI::UDim(0, rect.y + rect.height));
}

// The window a new control of `owner` called `name` goes into: the design area, unless another
// screen's window of that name is there; then `owner`'s layer, made now if need be.
CEGUI::Window* ParentForNewControl(const Window* owner, CEGUI::Window& design, const CEGUI::String& name) {
    if (!design.isChild(name)) return &design;
    GuiRegistry& registry = GuiRegistry::Instance();
    // A child the registry has no record of gives null here and counts as another screen's, so the
    // new control goes into a layer.
    const ControlRecord* holder = registry.FindByCegui(design.getChild(name));
    if (holder && holder->owner == owner) return &design;  // the same screen's name twice: CEGUI says no
    if (CEGUI::Window* layer = registry.LayerOf(owner)) return layer;
    // The number only goes up, so a later layer never meets the name of one still in the design
    // area.
    static unsigned s_nextLayer = 1;
    CEGUI::WindowManager& windows = CEGUI::WindowManager::getSingleton();
    CEGUI::Window* layer =
        windows.createWindow("DefaultWindow", CEGUI::String("QmrGuiLayer" + std::to_string(s_nextLayer++)));
    try {
        // The whole design area, in the design space of its controls, and never hit itself.
        layer->setArea(CEGUI::URect(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0), CEGUI::UDim(1, 0), CEGUI::UDim(1, 0)));
        layer->setMousePassThroughEnabled(true);
        design.addChild(layer);
        WatchDestruction(layer);
        registry.AddLayer(owner, layer);
    } catch (...) {
        windows.destroyWindow(layer);
        throw;
    }
    return layer;
}

}  // namespace

void WatchDestruction(CEGUI::Window* window) {
    if (dynamic_cast<const ReportsItsDestruction*>(window)) return;  // it tells the registry itself
    window->subscribeEvent(CEGUI::Window::EventDestructionStarted, CEGUI::Event::Subscriber(&OnControlDestroyed));
}

CEGUI::Window* CreateControlWindow(const Window* owner, const CEGUI::String& type, const CEGUI::String& name,
                                   const DesignRect& rect, bool scaled) {
    if (!EnsureToolkitLook()) CEGUI_THROW(CEGUI::InvalidRequestException("the toolkit's scheme is not loaded"));
    CEGUI::Window* design = ScreenRootWindow();
    if (!design) CEGUI_THROW(CEGUI::InvalidRequestException("there is no root window"));
    // Chosen before the window exists, so a throw here leaves nothing to destroy. A layer made
    // here stays if a later step fails, and LayerOf finds it next time.
    CEGUI::Window* root = ParentForNewControl(owner, *design, name);
    CEGUI::WindowManager& windows = CEGUI::WindowManager::getSingleton();
    CEGUI::Window* window = windows.createWindow(type, name);
    try {
        window->setFont(ToolkitFontName());
        window->setArea(scaled ? ToUnifiedArea(rect) : FixedArea(rect));
        // Hidden before it is attached, so it is never a visible child of the root on the way.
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
    // The area is used as given, relative to the parent. Unlike for a control window, no
    // destruction hook is subscribed here.
    CEGUI::Window* part = CEGUI::WindowManager::getSingleton().createWindow(type, name);
    part->setFont(ToolkitFontName());
    part->setArea(area);
    parent->addChild(part);  // a part dies with its control
    return part;
}

}  // namespace GUI
