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
#include <vector>

namespace GUI {

namespace {

const CEGUI::String kBackdropName("QmrGuiBackdrop");
constexpr int kBarCount = 4;
const char* const kBarNames[kBarCount] = {"Left", "Right", "Top", "Bottom"};

// A picture window's wish for the bars: what they show, and at which opacity, while it is shown.
struct BackdropSource {
    CEGUI::Window* picture = nullptr;
    CEGUI::String texture;
    CEGUI::Sizef textureSize;
    float aspect = 1.0f;
    float opacity = 1.0f;
};
// Oldest first. Of several screens shown at once, the one given its picture last has the bars.
std::vector<BackdropSource> g_sources;
// The texture the bars' images are made on now; empty when there are none.
CEGUI::String g_barTexture;
// The picture windows whose visibility the backdrop follows (each subscribed once, until it goes).
std::vector<const CEGUI::Window*> g_followed;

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
    g_barTexture = CEGUI::String();
}

// The bars' images on `texture`, made anew when they were on another.
void MakeBarImages(CEGUI::Window& backdrop, const CEGUI::String& texture) {
    if (g_barTexture == texture) return;
    ReleaseBarImages(&backdrop);
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    CEGUI::Texture& source = CEGUI::System::getSingleton().getRenderer()->getTexture(texture);
    for (int bar = 0; bar < kBarCount; ++bar) {
        auto& image = static_cast<CEGUI::BasicImage&>(images.create("BasicImage", BarImageName(bar)));
        image.setTexture(&source);
        image.setAutoScaled(CEGUI::ASM_Disabled);
    }
    g_barTexture = texture;
}

// The part of the picture, scaled to cover `display` and centred, that lies under `bar`, in
// pixels of its texture.
CEGUI::Rectf TextureAreaUnder(const BackdropSource& source, const CEGUI::Rectf& bar, const CEGUI::Sizef& display) {
    float coverWidth = display.d_width;
    float coverHeight = display.d_width / source.aspect;
    if (coverHeight < display.d_height) {
        coverHeight = display.d_height;
        coverWidth = display.d_height * source.aspect;
    }
    const float left = (display.d_width - coverWidth) / 2;
    const float top = (display.d_height - coverHeight) / 2;
    const float sx = source.textureSize.d_width / coverWidth;
    const float sy = source.textureSize.d_height / coverHeight;
    return CEGUI::Rectf((bar.left() - left) * sx, (bar.top() - top) * sy, (bar.right() - left) * sx,
                        (bar.bottom() - top) * sy);
}

// The newest wish of a picture that is shown; null when no such picture wants the bars.
const BackdropSource* ShownSource() {
    for (auto it = g_sources.rbegin(); it != g_sources.rend(); ++it) {
        if (it->picture->isEffectiveVisible()) return it->opacity > 0.0f ? &*it : nullptr;
    }
    return nullptr;
}

void LayoutBars(CEGUI::Window& backdrop) {
    CEGUI::Window* root = backdrop.getParent();
    CEGUI::Window* design = root && root->isChild(DesignAreaName()) ? root->getChild(DesignAreaName()) : nullptr;
    const BackdropSource* source = design ? ShownSource() : nullptr;
    backdrop.setVisible(source != nullptr);
    if (!source) return;
    MakeBarImages(backdrop, source->texture);
    backdrop.setAlpha(source->opacity);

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
        if (r.getWidth() < 1.0f || r.getHeight() < 1.0f) {
            window->setVisible(false);
            continue;
        }
        static_cast<CEGUI::BasicImage&>(images.get(BarImageName(bar))).setArea(TextureAreaUnder(*source, r, display));
        window->setArea(CEGUI::URect(CEGUI::UDim(0, r.left()), CEGUI::UDim(0, r.top()), CEGUI::UDim(0, r.right()),
                                     CEGUI::UDim(0, r.bottom())));
        window->setProperty("Image", BarImageName(bar));
        window->setVisible(true);
        window->invalidate();  // the image's area may have changed under the same name
    }
}

void Relayout() {
    if (CEGUI::Window* backdrop = Backdrop()) LayoutBars(*backdrop);
}

// Drops the wishes `drop` picks; the bars let go of a texture that goes with them.
template <typename Drop>
void DropSources(Drop&& drop) {
    const auto gone = std::remove_if(g_sources.begin(), g_sources.end(), drop);
    const bool barsGo =
        std::any_of(gone, g_sources.end(), [](const BackdropSource& source) { return source.texture == g_barTexture; });
    g_sources.erase(gone, g_sources.end());
    if (barsGo) ReleaseBarImages(Backdrop());
    Relayout();
}

// Sized with the display (its arguments are an element's, not a window's).
bool OnBackdropSized(const CEGUI::EventArgs&) {
    RefreshBackdrop();
    return false;
}

bool OnPictureShownOrHidden(const CEGUI::EventArgs&) {
    RefreshBackdrop();
    return false;
}

bool OnPictureDestroyed(const CEGUI::EventArgs& args) {
    const CEGUI::Window* picture = static_cast<const CEGUI::WindowEventArgs&>(args).window;
    g_followed.erase(std::remove(g_followed.begin(), g_followed.end(), picture), g_followed.end());
    GuardedGuiAction("releasing the backdrop's picture", [picture] {
        DropSources([picture](const BackdropSource& source) { return source.picture == picture; });
    });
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
    if (texture.empty() || textureSize.d_width <= 0 || textureSize.d_height <= 0 || aspect <= 0) return;
    g_sources.erase(std::remove_if(g_sources.begin(), g_sources.end(),
                                   [&picture](const BackdropSource& source) { return source.picture == &picture; }),
                    g_sources.end());
    if (std::find(g_followed.begin(), g_followed.end(), &picture) == g_followed.end()) {
        g_followed.push_back(&picture);
        // The bars' visibility follows the picture's, up to the design area; its wish goes with it.
        for (CEGUI::Window* w = &picture; w && w->getName() != DesignAreaName(); w = w->getParent()) {
            w->subscribeEvent(CEGUI::Window::EventShown, CEGUI::Event::Subscriber(&OnPictureShownOrHidden));
            w->subscribeEvent(CEGUI::Window::EventHidden, CEGUI::Event::Subscriber(&OnPictureShownOrHidden));
        }
        picture.subscribeEvent(CEGUI::Window::EventDestructionStarted, CEGUI::Event::Subscriber(&OnPictureDestroyed));
    }
    g_sources.push_back(BackdropSource{&picture, texture, textureSize, aspect, std::clamp(opacity, 0.0f, 1.0f)});
    if (g_barTexture == texture) ReleaseBarImages(Backdrop());  // the same name may stand for new pixels
    Relayout();
}

void ForgetBackdropTexture(const CEGUI::String& texture) {
    GuardedGuiAction("releasing the backdrop's picture", [&texture] {
        // The bars may be on it with no wish left for it, after a failed placing.
        if (!texture.empty() && g_barTexture == texture) ReleaseBarImages(Backdrop());
        DropSources([&texture](const BackdropSource& source) { return source.texture == texture; });
    });
}

void RefreshBackdrop() {
    GuardedGuiAction("placing the backdrop", [] { Relayout(); });
}

void DestroyBackdrop() {
    CEGUI::Window* backdrop = Backdrop();
    ReleaseBarImages(backdrop);
    g_sources.clear();  // the design area goes too: no picture is left over it
    if (backdrop) CEGUI::WindowManager::getSingleton().destroyWindow(backdrop);
}

}  // namespace GUI
