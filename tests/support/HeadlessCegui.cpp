#include "HeadlessCegui.h"

#include "FileBytes.h"

#include <QmrGui/ClientInput.h>
#include <QmrGui/ResourceSetup.h>

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/GeometryBuffer.h>
#include <CEGUI/RendererModules/Null/Renderer.h>
#include <CEGUI/RendererModules/Null/Texture.h>
#ifdef TEVRANO_HEADLESS_CEGUI_UNDER_GTEST
#include <gtest/gtest.h>
#endif

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace {

// A NullTexture that keeps the pixels loaded into it: the plain one drops them, and a test of
// what a control was given to show needs to read them back. Its texel scaling is worked out
// as a real renderer's is (the plain one leaves it 0), so images drawn from it carry their
// texture coordinates.
class PixelKeepingTexture : public CEGUI::NullTexture {
public:
    explicit PixelKeepingTexture(const CEGUI::String& name) : CEGUI::NullTexture(name) {}

    void loadFromMemory(const void* buffer, const CEGUI::Sizef& size, PixelFormat format) override {
        CEGUI::NullTexture::loadFromMemory(buffer, size, format);
        if (size.d_width > 0 && size.d_height > 0)
            d_texelScaling = CEGUI::Vector2f(1 / size.d_width, 1 / size.d_height);
        const std::size_t bytesPerPixel = format == PF_RGBA ? 4 : 3;
        const std::size_t bytes =
            static_cast<std::size_t>(size.d_width) * static_cast<std::size_t>(size.d_height) * bytesPerPixel;
        const auto* first = static_cast<const unsigned char*>(buffer);
        m_pixels.assign(first, first + bytes);
    }

    std::vector<unsigned char> m_pixels;
};

// The real NullRenderer; it lets the fixture count its textures and read back their pixels.
class CountingNullRenderer : public CEGUI::NullRenderer {
public:
    using CEGUI::NullRenderer::createTexture;

    CEGUI::Texture& createTexture(const CEGUI::String& name) override {
        throwIfNameExists(name);
        auto* texture = new PixelKeepingTexture(name);
        d_textures[name] = texture;
        return *texture;
    }

    std::size_t TextureCount() const { return d_textures.size(); }
    std::vector<std::string> TextureNames() const {
        std::vector<std::string> names;
        for (const auto& texture : d_textures) names.emplace_back(texture.first.c_str());
        return names;
    }
};

CountingNullRenderer* g_pRenderer = nullptr;
CEGUI::DefaultResourceProvider* g_pProvider = nullptr;

std::string FreshLogFile() {
    static std::atomic<int> counter{0};
    const auto dir = std::filesystem::temp_directory_path() / "tevrano-cegui-logs";
    std::filesystem::create_directories(dir);
    return (dir / ("cegui-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".log")).string();
}

// Under GoogleTest, whether the running test has failed; elsewhere (a fuzzer) never.
bool RunningTestFailed() {
#ifdef TEVRANO_HEADLESS_CEGUI_UNDER_GTEST
    return ::testing::Test::HasFailure();
#else
    return false;
#endif
}

// A test that failed keeps its CEGUI log, named in its output; every other log goes, or a day of
// test runs leaves hundreds of megabytes of them behind.
void KeepLogOnlyIfTheTestFailed(const std::string& logFile) {
    if (RunningTestFailed()) {
        std::cerr << "[cegui] this test's CEGUI log is kept: " << logFile << '\n';
        return;
    }
    std::error_code error;
    std::filesystem::remove(logFile, error);
}

}  // namespace

HeadlessCegui::HeadlessCegui(const CEGUI::Sizef& displaySize) : m_logFile(FreshLogFile()) {
    if (CEGUI::System::getSingletonPtr()) throw std::logic_error("a CEGUI System exists already");
    if (!CEGUI::Logger::getSingletonPtr()) new CEGUI::DefaultLogger();
    CEGUI::Logger::getSingleton().setLogFilename(m_logFile, false);
    CEGUI::Logger::getSingleton().setLoggingLevel(CEGUI::Informative);
    CEGUI::Exception::setStdErrEnabled(false);
    g_pRenderer = new CountingNullRenderer();
    g_pRenderer->setDisplaySize(displaySize);
    g_pProvider = new CEGUI::DefaultResourceProvider();
    CEGUI::System::create(*g_pRenderer, g_pProvider);
    m_record.system = CEGUI::System::getSingletonPtr();
    // CEGUI times double clicks on the wall clock; an empty tolerance area turns them off, so
    // every injected click is a single click.
    m_record.system->getDefaultGUIContext().setMouseButtonMultiClickTolerance(CEGUI::Sizef(0, 0));
    GUI::SetupDefaultResourceGroups(TEVRANO_GUI_ASSETS_DIR, nullptr);  // the font: fontconfig's CJK font
}

HeadlessCegui::~HeadlessCegui() {
    CEGUI::System::destroy();
    delete g_pRenderer;
    g_pRenderer = nullptr;
    delete g_pProvider;
    g_pProvider = nullptr;
    KeepLogOnlyIfTheTestFailed(m_logFile);
}

CEGUI::System& HeadlessCegui::System() const { return CEGUI::System::getSingleton(); }

CEGUI::GUIContext& HeadlessCegui::Context() const { return System().getDefaultGUIContext(); }

std::size_t HeadlessCegui::WindowCount() const {
    std::size_t count = 0;
    for (auto it = CEGUI::WindowManager::getSingleton().getIterator(); !it.isAtEnd(); ++it) ++count;
    return count;
}

std::size_t HeadlessCegui::TextureCount() const { return g_pRenderer->TextureCount(); }

std::size_t HeadlessCegui::ImageCount() const { return CEGUI::ImageManager::getSingleton().getImageCount(); }

std::vector<std::string> HeadlessCegui::TextureNames() const { return g_pRenderer->TextureNames(); }

std::vector<std::string> HeadlessCegui::ImageNames() const {
    std::vector<std::string> names;
    for (auto it = CEGUI::ImageManager::getSingleton().getIterator(); !it.isAtEnd(); ++it) {
        names.emplace_back(it.getCurrentKey().c_str());
    }
    return names;
}

namespace {

// A NullGeometryBuffer whose vertices can be read.
class VertexKeepingBuffer : public CEGUI::NullGeometryBuffer {
public:
    const std::vector<CEGUI::Vertex>& Vertices() const { return d_vertices; }
};

}  // namespace

DrawnImage HeadlessCegui::ImageDrawnBy(const CEGUI::Window& window) {
    DrawnImage drawn;
    const CEGUI::String name = window.getProperty("Image");
    if (name.empty() || !CEGUI::ImageManager::getSingleton().isDefined(name)) return drawn;
    VertexKeepingBuffer buffer;
    CEGUI::ImageManager::getSingleton().get(name).render(buffer, window.getUnclippedOuterRect().get(), nullptr,
                                                         CEGUI::ColourRect(CEGUI::Colour(1, 1, 1, 1)));
    drawn.texture = buffer.getActiveTexture();
    if (buffer.Vertices().empty()) return drawn;
    float left = 2, top = 2, right = -1, bottom = -1;
    for (const CEGUI::Vertex& vertex : buffer.Vertices()) {
        left = std::min(left, vertex.tex_coords.d_x);
        right = std::max(right, vertex.tex_coords.d_x);
        top = std::min(top, vertex.tex_coords.d_y);
        bottom = std::max(bottom, vertex.tex_coords.d_y);
    }
    drawn.part = CEGUI::Rectf(left, top, right, bottom);
    return drawn;
}

CEGUI::Vector2f HeadlessCegui::CentreOf(const CEGUI::Window& window) {
    const CEGUI::Rectf area = window.getUnclippedOuterRect().get();
    return CEGUI::Vector2f((area.left() + area.right()) / 2, (area.top() + area.bottom()) / 2);
}

void HeadlessCegui::ClickAt(const CEGUI::Vector2f& point) {
    GUI::ClientMouseMove(point.d_x, point.d_y);
    GUI::ClientMouseButtonDown(0);
    GUI::ClientMouseButtonUp(0);
}

std::vector<unsigned char> HeadlessCegui::PixelsOf(const CEGUI::String& textureName) {
    CEGUI::Renderer* renderer = CEGUI::System::getSingleton().getRenderer();
    if (!renderer->isTextureDefined(textureName)) return {};
    const auto* texture = dynamic_cast<const PixelKeepingTexture*>(&renderer->getTexture(textureName));
    return texture ? texture->m_pixels : std::vector<unsigned char>();
}

std::string HeadlessCegui::LogText() const { return ReadWholeFile(m_logFile); }
