#include "Backdrop.h"

#include "GuiBootstrap.h"
#include "GuiLog.h"

#include <CEGUI/BasicImage.h>
#include <CEGUI/GUIContext.h>
#include <CEGUI/ImageManager.h>
#include <CEGUI/Renderer.h>
#include <CEGUI/System.h>
#include <CEGUI/Window.h>
#include <CEGUI/WindowManager.h>

#include <algorithm>

namespace GUI {

namespace {

const CEGUI::String kBackdropName("QmrGuiBackdrop");
constexpr int kBarCount = 4;
const char* const kBarNames[kBarCount] = {"Left", "Right", "Top", "Bottom"};

// What the bars show, and while which picture window is shown.
struct BackdropState {
    CEGUI::Window* picture = nullptr;  // null: the bars show nothing
    CEGUI::String texture;
    CEGUI::Sizef textureSize;
    float aspect = 1.0f;
    float opacity = 1.0f;
};
BackdropState g_backdrop;

CEGUI::String BarImageName(int bar) { return CEGUI::String("QmrGui/Backdrop/") + kBarNames[bar]; }

CEGUI::Window* Backdrop() {
    CEGUI::GUIContext* context = DefaultGuiContext();
    CEGUI::Window* root = context ? context->getRootWindow() : nullptr;
    return root && root->isChild(kBackdropName) ? root->getChild(kBackdropName) : nullptr;
}

// The bars' images go before their texture does.
void ReleaseBarImages(CEGUI::Window* backdrop) {
    if (backdrop) {
        for (int bar = 0; bar < kBarCount; ++bar) backdrop->getChild(kBarNames[bar])->setProperty("Image", "");
    }
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    for (int bar = 0; bar < kBarCount; ++bar) {
        if (images.isDefined(BarImageName(bar))) images.destroy(BarImageName(bar));
    }
}

void Forget() {
    ReleaseBarImages(Backdrop());
    g_backdrop = BackdropState();
    if (CEGUI::Window* backdrop = Backdrop()) backdrop->setVisible(false);
}

// The part of the picture, scaled to cover `display` and centred, that lies under `bar`, in
// pixels of its texture.
CEGUI::Rectf TextureAreaUnder(const CEGUI::Rectf& bar, const CEGUI::Sizef& display) {
    float coverWidth = display.d_width;
    float coverHeight = display.d_width / g_backdrop.aspect;
    if (coverHeight < display.d_height) {
        coverHeight = display.d_height;
        coverWidth = display.d_height * g_backdrop.aspect;
    }
    const float left = (display.d_width - coverWidth) / 2;
    const float top = (display.d_height - coverHeight) / 2;
    const float sx = g_backdrop.textureSize.d_width / coverWidth;
    const float sy = g_backdrop.textureSize.d_height / coverHeight;
    return CEGUI::Rectf((bar.left() - left) * sx, (bar.top() - top) * sy, (bar.right() - left) * sx,
                        (bar.bottom() - top) * sy);
}

void LayoutBars(CEGUI::Window& backdrop) {
    CEGUI::Window* root = backdrop.getParent();
    CEGUI::Window* design = root && root->isChild(DesignAreaName()) ? root->getChild(DesignAreaName()) : nullptr;
    const bool shown =
        design && g_backdrop.picture && g_backdrop.picture->isEffectiveVisible() && g_backdrop.opacity > 0.0f;
    backdrop.setVisible(shown);
    if (!shown) return;
    backdrop.setAlpha(g_backdrop.opacity);

    // Around the design area as CEGUI placed it, in the backdrop's own pixels.
    const CEGUI::Rectf whole = backdrop.getUnclippedOuterRect().get();
    const CEGUI::Sizef display = whole.getSize();
    const CEGUI::Rectf placed = design->getUnclippedOuterRect().get();
    const float left = std::clamp(placed.left() - whole.left(), 0.0f, display.d_width);
    const float right = std::clamp(placed.right() - whole.left(), left, display.d_width);
    const float top = std::clamp(placed.top() - whole.top(), 0.0f, display.d_height);
    const float bottom = std::clamp(placed.bottom() - whole.top(), top, display.d_height);
    const CEGUI::Rectf bars[kBarCount] = {
        CEGUI::Rectf(0, 0, left, display.d_height), CEGUI::Rectf(right, 0, display.d_width, display.d_height),
        CEGUI::Rectf(left, 0, right, top), CEGUI::Rectf(left, bottom, right, display.d_height)};

    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    for (int bar = 0; bar < kBarCount; ++bar) {
        CEGUI::Window* window = backdrop.getChild(kBarNames[bar]);
        const CEGUI::Rectf& r = bars[bar];
        // Pixel edges are whole numbers here: a bar under one pixel wide covers no pixel.
        if (r.getWidth() < 1.0f || r.getHeight() < 1.0f || !images.isDefined(BarImageName(bar))) {
            window->setVisible(false);
            continue;
        }
        static_cast<CEGUI::BasicImage&>(images.get(BarImageName(bar))).setArea(TextureAreaUnder(r, display));
        window->setArea(CEGUI::URect(CEGUI::UDim(0, r.left()), CEGUI::UDim(0, r.top()), CEGUI::UDim(0, r.right()),
                                     CEGUI::UDim(0, r.bottom())));
        window->setProperty("Image", BarImageName(bar));
        window->setVisible(true);
        window->invalidate();  // the image's area may have changed under the same name
    }
}

bool OnBackdropSized(const CEGUI::EventArgs& args) {
    LayoutBars(*static_cast<const CEGUI::WindowEventArgs&>(args).window);
    return false;
}

bool OnPictureShownOrHidden(const CEGUI::EventArgs&) {
    RefreshBackdrop();
    return false;
}

bool OnPictureDestroyed(const CEGUI::EventArgs& args) {
    if (static_cast<const CEGUI::WindowEventArgs&>(args).window == g_backdrop.picture) Forget();
    return false;
}

}  // namespace

const CEGUI::String& BackdropWindowName() { return kBackdropName; }

void MakeBackdrop(CEGUI::Window& root, CEGUI::Window& design) {
    (void)design;  // the bars go after it among the root's children, so CEGUI places it first
    CEGUI::WindowManager& windows = CEGUI::WindowManager::getSingleton();
    CEGUI::Window* backdrop = windows.createWindow("DefaultWindow", kBackdropName);
    backdrop->setArea(CEGUI::URect(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0), CEGUI::UDim(1, 0), CEGUI::UDim(1, 0)));
    backdrop->setMousePassThroughEnabled(true);
    backdrop->setDisabled(true);
    backdrop->setVisible(false);
    for (const char* name : kBarNames) {
        CEGUI::Window* bar = windows.createWindow("QmrGui/StaticImage", name);
        bar->setMousePassThroughEnabled(true);
        bar->setVisible(false);
        backdrop->addChild(bar);
    }
    root.addChild(backdrop);
    backdrop->moveToBack();  // drawn first; the design area is drawn over nothing of it
    backdrop->subscribeEvent(CEGUI::Element::EventSized, CEGUI::Event::Subscriber(&OnBackdropSized));
}

void ShowBackdrop(CEGUI::Window& picture, const CEGUI::String& texture, const CEGUI::Sizef& textureSize, float aspect,
                  float opacity) {
    CEGUI::Window* backdrop = Backdrop();
    if (!backdrop || texture.empty() || textureSize.d_width <= 0 || textureSize.d_height <= 0 || aspect <= 0) return;
    const bool known = g_backdrop.picture == &picture;
    ReleaseBarImages(backdrop);
    g_backdrop = BackdropState{&picture, texture, textureSize, aspect, std::clamp(opacity, 0.0f, 1.0f)};
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    CEGUI::Texture& source = CEGUI::System::getSingleton().getRenderer()->getTexture(texture);
    for (int bar = 0; bar < kBarCount; ++bar) {
        auto& image = static_cast<CEGUI::BasicImage&>(images.create("BasicImage", BarImageName(bar)));
        image.setTexture(&source);
        image.setAutoScaled(CEGUI::ASM_Disabled);
    }
    // The bars' visibility follows the picture's, up to the design area; they go with it.
    if (!known) {
        for (CEGUI::Window* w = &picture; w && w->getName() != DesignAreaName(); w = w->getParent()) {
            w->subscribeEvent(CEGUI::Window::EventShown, CEGUI::Event::Subscriber(&OnPictureShownOrHidden));
            w->subscribeEvent(CEGUI::Window::EventHidden, CEGUI::Event::Subscriber(&OnPictureShownOrHidden));
        }
        picture.subscribeEvent(CEGUI::Window::EventDestructionStarted, CEGUI::Event::Subscriber(&OnPictureDestroyed));
    }
    LayoutBars(*backdrop);
}

void ForgetBackdropTexture(const CEGUI::String& texture) {
    GuardedGuiAction("releasing the backdrop's picture", [&texture] {
        if (g_backdrop.picture && g_backdrop.texture == texture) Forget();
    });
}

void RefreshBackdrop() {
    GuardedGuiAction("placing the backdrop", [] {
        if (CEGUI::Window* backdrop = Backdrop()) LayoutBars(*backdrop);
    });
}

void DestroyBackdrop() {
    CEGUI::Window* backdrop = Backdrop();
    ReleaseBarImages(backdrop);
    g_backdrop = BackdropState();
    if (backdrop) CEGUI::WindowManager::getSingleton().destroyWindow(backdrop);
}

}  // namespace GUI
