#include "KeyboardFocus.h"

#include "GuiBootstrap.h"

#include <CEGUI/GUIContext.h>
#include <CEGUI/Window.h>

#include <cstdint>

namespace GUI {

namespace {

// The reporting window activated last, until it reports it lost the focus or goes away.
CEGUI::Window* g_pReported = nullptr;
// Reports so far, and their count when g_pReported was last found active: until the next
// report nothing of ours moved the focus.
std::uint64_t g_nReports = 0;
std::uint64_t g_nCheckedAt = 0;

// Whether `window` hangs under `root`: a screen taken out of the tree keeps its windows' active
// flags, but the root's walk no longer reaches them.
bool HangsUnder(const CEGUI::Window& window, const CEGUI::Window& root) {
    const CEGUI::Window* top = &window;
    while (const CEGUI::Window* parent = top->getParent()) top = parent;
    return top == &root;
}

}  // namespace

// The reported window is the root's active child when it is active (so is each window above
// it: CEGUI deactivates a window's children with it, and they report) and has no children of
// its own that could be active below it.
CEGUI::Window* FocusedWindow() {
    CEGUI::GUIContext* context = DefaultGuiContext();
    CEGUI::Window* root = context ? context->getRootWindow() : nullptr;
    if (!root) return nullptr;
    if (g_pReported && HangsUnder(*g_pReported, *root)) {
        if (g_nCheckedAt == g_nReports) return g_pReported;
        if (g_pReported->isActive() && g_pReported->getChildCount() == 0) {
            g_nCheckedAt = g_nReports;
            return g_pReported;
        }
    }
    return root->getActiveChild();
}

void NoteFocusGained(CEGUI::Window& window) {
    g_pReported = &window;
    ++g_nReports;
}

void NoteFocusLost(const CEGUI::Window& window) {
    if (g_pReported == &window) g_pReported = nullptr;
    ++g_nReports;
}

}  // namespace GUI
