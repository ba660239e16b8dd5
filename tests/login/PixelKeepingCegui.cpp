/*
 * Runs CEGUI without a display, on its Null renderer, while keeping a copy of the pixels loaded
 * into textures so that a test can read them back by texture name. The constructor installs a
 * renderer whose by-name createTexture makes the pixel-keeping textures, and PixelsOf later finds
 * them through the running System. Renderer and provider sit in file-wide pointers, so one
 * instance lives at a time.
 */
#include "PixelKeepingCegui.h"

#include <QmrGui/ResourceSetup.h>

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>
#include <CEGUI/RendererModules/Null/Texture.h>

#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace {

class PixelKeepingTexture : public CEGUI::NullTexture {
public:
    explicit PixelKeepingTexture(const CEGUI::String& name) : CEGUI::NullTexture(name) {}

    void loadFromMemory(const void* buffer, const CEGUI::Sizef& size, PixelFormat format) override {
        CEGUI::NullTexture::loadFromMemory(buffer, size, format);
        // Any format but PF_RGBA counts as three bytes a pixel, in rows without padding: a 2 by 2
        // RGBA picture copies 16 bytes. A later load replaces the copy.
        const std::size_t bytesPerPixel = format == PF_RGBA ? 4 : 3;
        const std::size_t bytes =
            static_cast<std::size_t>(size.d_width) * static_cast<std::size_t>(size.d_height) * bytesPerPixel;
        const auto* first = static_cast<const unsigned char*>(buffer);
        m_pixels.assign(first, first + bytes);
    }

    std::vector<unsigned char> m_pixels;
};

class PixelKeepingRenderer : public CEGUI::NullRenderer {
public:
    using CEGUI::NullRenderer::createTexture;

    CEGUI::Texture& createTexture(const CEGUI::String& name) override {
        throwIfNameExists(name);
        auto* texture = new PixelKeepingTexture(name);
        // Entering the texture in the base's map is what lets isTextureDefined and getTexture find
        // it, and hands its destruction to the base.
        d_textures[name] = texture;
        return *texture;
    }
};

PixelKeepingRenderer* g_pRenderer = nullptr;
CEGUI::DefaultResourceProvider* g_pProvider = nullptr;

}  // namespace

PixelKeepingCegui::PixelKeepingCegui()
    : m_logFile((std::filesystem::temp_directory_path() / ("tevrano-pixels-" + std::to_string(::getpid()) + ".log")).string()) {
    if (CEGUI::System::getSingletonPtr()) throw std::logic_error("a CEGUI System exists already");
    // The logger must exist before System::create, which would otherwise make its own with the
    // default log file.
    if (!CEGUI::Logger::getSingletonPtr()) new CEGUI::DefaultLogger();
    CEGUI::Logger::getSingleton().setLogFilename(m_logFile, false);
    CEGUI::Exception::setStdErrEnabled(false);
    g_pRenderer = new PixelKeepingRenderer();
    g_pRenderer->setDisplaySize(CEGUI::Sizef(800, 600));
    g_pProvider = new CEGUI::DefaultResourceProvider();
    CEGUI::System::create(*g_pRenderer, g_pProvider);
    m_record.system = CEGUI::System::getSingletonPtr();
    GUI::SetupDefaultResourceGroups(TEVRANO_GUI_ASSETS_DIR, TEVRANO_CJK_FONT_DIR);
}

PixelKeepingCegui::~PixelKeepingCegui() {
    // The System goes first, as it still uses the renderer and provider while shutting down and
    // does not delete those it was given.
    CEGUI::System::destroy();
    delete g_pRenderer;
    g_pRenderer = nullptr;
    delete g_pProvider;
    g_pProvider = nullptr;
}

std::vector<unsigned char> PixelKeepingCegui::PixelsOf(const CEGUI::String& name) {
    CEGUI::Renderer* renderer = CEGUI::System::getSingleton().getRenderer();
    if (!renderer->isTextureDefined(name)) return {};
    // The cast gives null for a texture made through another createTexture overload; the result is
    // then empty, as for an unknown name.
    const auto* texture = dynamic_cast<const PixelKeepingTexture*>(&renderer->getTexture(name));
    return texture ? texture->m_pixels : std::vector<unsigned char>();
}
