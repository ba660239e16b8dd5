/*
 * Sets up and takes down what the toolkit's controls stand on in CEGUI: two images painted in
 * memory, the scheme and font, and a root window holding a 4:3 design area with a backdrop.
 * EnsureToolkitLook goes through the look in that order, while ScreenRootWindow finds or makes the
 * root first and the design area under it. ReleaseScreenRootIfEmpty takes the windows away again,
 * inner before outer. Windows are looked up in the current context on each call; the one pointer
 * kept between calls is g_pOwnRoot, which marks a root made here.
 */
#include "GuiBootstrap.h"

#include "Backdrop.h"
#include "ControlWindows.h"
#include "DestructionReporting.h"
#include "GuiLog.h"
#include "LookLoading.h"
#include "NamedTextures.h"
#include "Placement.h"

#include <QmrGui/ResourceSetup.h>

#include <CEGUI/BasicImage.h>
#include <CEGUI/Font.h>
#include <CEGUI/FontManager.h>
#include <CEGUI/GUIContext.h>
#include <CEGUI/ImageManager.h>
#include <CEGUI/Renderer.h>
#include <CEGUI/System.h>
#include <CEGUI/Texture.h>
#include <CEGUI/Window.h>
#include <CEGUI/WindowManager.h>

#include <vector>

namespace GUI {

namespace {

const CEGUI::String kBrushTexture("QmrGui/Brushes");
const CEGUI::String kWhiteBrush("QmrGui/WhiteBrush");
const CEGUI::String kMouseArrow("QmrGui/MouseArrow");
const CEGUI::String kRootName("QmrGuiRoot");
const CEGUI::String kDesignName("QmrGuiDesign");
constexpr int kCell = 16;  // the brush and the arrow are 16 x 16 cells side by side

// Null when the client supplied the root: such a root is used but must not be destroyed from here.
CEGUI::Window* g_pOwnRoot = nullptr;

// Runs however the root comes to be destroyed, by the client too, so g_pOwnRoot is not left
// pointing at a dead window.
bool ForgetOwnRoot(const CEGUI::EventArgs&) {
    g_pOwnRoot = nullptr;
    return true;
}

CEGUI::Window* ContextChild(const CEGUI::String& name) {
    CEGUI::GUIContext* context = DefaultGuiContext();
    CEGUI::Window* root = context ? context->getRootWindow() : nullptr;
    // getChild throws for a name it does not find, so isChild is asked first.
    return root && root->isChild(name) ? root->getChild(name) : nullptr;
}

// The design area: a full-window child of the root, centred, kept at 4:3 by CEGUI itself
// (AM_SHRINK: the largest such area inside the window).
CEGUI::Window* MakeDesignArea(CEGUI::Window& root) {
    CEGUI::Window* window = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", kDesignName);
    window->setArea(CEGUI::URect(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0), CEGUI::UDim(1, 0), CEGUI::UDim(1, 0)));
    window->setAspectMode(CEGUI::AM_SHRINK);
    // A 1920 x 1080 window gets a 1440 x 1080 area, with 240 pixels left free on either side.
    window->setAspectRatio(kDesignWidth / kDesignHeight);
    window->setHorizontalAlignment(CEGUI::HA_CENTRE);
    window->setVerticalAlignment(CEGUI::VA_CENTRE);
    // A press that hits no control goes on to what lies behind instead of ending at this full-size
    // window.
    window->setMousePassThroughEnabled(true);
    root.addChild(window);
    return window;
}

// A white arrow with a black outline, pointing up-left, in the cell at (kCell, 0).
bool InArrow(int x, int y) { return x >= 0 && y >= 0 && y < 13 && x <= (y * 5) / 8; }

std::vector<unsigned char> BrushPixels() {
    // Starts as 32 x 16 transparent pixels of four bytes, 2048 in all, so whatever the arrow does
    // not cover in the right cell stays see-through.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kCell * 2 * kCell * 4), 0);
    auto put = [&](int x, int y, unsigned char value, unsigned char alpha) {
        unsigned char* p = &pixels[static_cast<std::size_t>((y * kCell * 2 + x) * 4)];
        p[0] = p[1] = p[2] = value;
        p[3] = alpha;
    };
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            put(x, y, 255, 255);
            if (!InArrow(x, y)) continue;
            // A pixel is outline when one of its four neighbours lies outside the arrow. Row 4
            // spans x 0 to 2, and (1, 4) is the first pixel with all four inside, so white begins
            // there; the last row, 12, is all black.
            const bool edge = !InArrow(x - 1, y) || !InArrow(x + 1, y) || !InArrow(x, y - 1) || !InArrow(x, y + 1);
            put(kCell + x, y, edge ? 0 : 255, 255);
        }
    }
    return pixels;
}

void DefineImage(const CEGUI::String& name, CEGUI::Texture& texture, const CEGUI::Rectf& area) {
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    // create throws when the name is taken, which happens here when only one of the two images was
    // missing.
    if (images.isDefined(name)) images.destroy(name);
    auto& image = static_cast<CEGUI::BasicImage&>(images.create("BasicImage", name));
    image.setTexture(&texture);
    image.setArea(area);
    image.setAutoScaled(CEGUI::ASM_Disabled);
}

void EnsureBrushImages() {
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    // Both images share one texture, so if either is gone the texture is uploaded again and both
    // are defined anew.
    if (images.isDefined(kWhiteBrush) && images.isDefined(kMouseArrow)) return;
    const std::vector<unsigned char> pixels = BrushPixels();
    UploadRgbaTexture(kBrushTexture, pixels.data(), kCell * 2, kCell);
    CEGUI::Texture& texture = CEGUI::System::getSingleton().getRenderer()->getTexture(kBrushTexture);
    // Sample the middle of the white cell so filtering never reaches the arrow's edge.
    DefineImage(kWhiteBrush, texture, CEGUI::Rectf(4, 4, 12, 12));
    DefineImage(kMouseArrow, texture, CEGUI::Rectf(kCell, 0, kCell * 2, kCell));
}

}  // namespace

CEGUI::GUIContext* DefaultGuiContext() {
    CEGUI::System* system = CEGUI::System::getSingletonPtr();
    return system ? &system->getDefaultGUIContext() : nullptr;
}

bool EnsureToolkitLook() {
    if (!CEGUI::System::getSingletonPtr()) {
        LogGuiFailure("look", "no CEGUI System");
        return false;
    }
    // Without the images nothing further is tried, and the scheme and font wait for the next call.
    if (!GuardedGuiCall("making the brush images", false, [] {
            EnsureBrushImages();
            return true;
        })) {
        return false;
    }
    const bool scheme = LoadToolkitScheme();
    // These three steps adjust window types and run only once the scheme is in. Each is guarded by
    // itself, so one that fails is logged, the others still run and the result stays the same.
    if (scheme) GuardedGuiAction("guarding the edit box type", [] { GuardEditboxType(kEditboxWindowType); });
    if (scheme) GuardedGuiAction("making buttons take every press", [] { CountEveryPressOfButtonTypes(); });
    if (scheme) GuardedGuiAction("making windows report their end", [] { ReportDestructionOfPlainToolkitTypes(); });
    // Tried even when the scheme failed; success needs both.
    const bool font = LoadToolkitFont();
    return scheme && font;
}

// The context's root window: the client's, or one the toolkit makes.
CEGUI::Window* ContextRootWindow() {
    CEGUI::GUIContext* context = DefaultGuiContext();
    if (!context) return nullptr;
    if (CEGUI::Window* root = context->getRootWindow()) return root;
    return GuardedGuiCall<CEGUI::Window*>("making the root window", nullptr, [context] {
        CEGUI::Window* root = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", kRootName);
        root->setArea(CEGUI::URect(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0), CEGUI::UDim(1, 0), CEGUI::UDim(1, 0)));
        root->setMousePassThroughEnabled(true);
        // Subscribed before the window becomes the root, so there is no time in which it could be
        // destroyed unnoticed.
        root->subscribeEvent(CEGUI::Window::EventDestructionStarted, CEGUI::Event::Subscriber(&ForgetOwnRoot));
        context->setRootWindow(root);
        g_pOwnRoot = root;
        return root;
    });
}

CEGUI::Window* ScreenRootWindow() {
    CEGUI::Window* root = ContextRootWindow();
    if (!root) return nullptr;
    // Found by name under the current root, so after the client swaps its root the design area is
    // made again under the new one.
    if (root->isChild(kDesignName)) return root->getChild(kDesignName);
    return GuardedGuiCall<CEGUI::Window*>("making the design area", nullptr, [root] {
        CEGUI::Window* design = MakeDesignArea(*root);
        MakeBackdrop(*root, *design);
        return design;
    });
}

const CEGUI::String& DesignAreaName() { return kDesignName; }

bool CoversDesignArea(const CEGUI::Window& window) {
    const CEGUI::URect whole(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0), CEGUI::UDim(1, 0), CEGUI::UDim(1, 0));
    for (const CEGUI::Window* w = &window; w; w = w->getParent()) {
        // Must come before the area test: the design area keeps an aspect ratio and would itself
        // fail that test.
        if (w->getName() == kDesignName) return true;
        if (w->getArea() != whole || w->getAspectMode() != CEGUI::AM_IGNORE) return false;
    }
    return false;
}

std::size_t ToolkitWindowsIn(const CEGUI::Window& root) {
    return (root.isChild(kDesignName) ? 1u : 0u) + (root.isChild(BackdropWindowName()) ? 1u : 0u);
}

void ReleaseScreenRootIfEmpty() {
    CEGUI::GUIContext* context = DefaultGuiContext();
    if (!context) return;
    CEGUI::Window* design = ContextChild(kDesignName);
    if (design) {
        // A control or a screen's layer is still inside, so the root has to stay as well.
        if (design->getChildCount() != 0) return;
        GuardedGuiAction("releasing the design area", [design] {
            // The backdrop is a child of the root too; left in place it would keep the child count
            // below from reaching zero.
            DestroyBackdrop();
            CEGUI::WindowManager::getSingleton().destroyWindow(design);
        });
    }
    // A root from the client, or one of ours that the client has since replaced, is left alone.
    if (!g_pOwnRoot || context->getRootWindow() != g_pOwnRoot) return;
    if (g_pOwnRoot->getChildCount() != 0) return;
    GuardedGuiAction("releasing the root window", [context] {
        // Copied because destroying the window runs ForgetOwnRoot, which clears g_pOwnRoot.
        CEGUI::Window* root = g_pOwnRoot;
        context->setRootWindow(nullptr);
        CEGUI::WindowManager::getSingleton().destroyWindow(root);
    });
}

const CEGUI::String& ToolkitFontName() {
    static const CEGUI::String name(kToolkitFontName);
    return name;
}

}  // namespace GUI
