// The reference for start-up, in a process of its own: CEGUI's NullRenderer bootstrap and the
// project's scheme (QmrGui.scheme with its looknfeel), nothing of the project's code. With
// --font also the toolkit's font definition and its CJK font, which the screen's texts need.
#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>

#include <string>
#include <vector>

int main(int argc, char** argv) {
    CEGUI::Logger* logger = new CEGUI::DefaultLogger();
    logger->setLogFilename("startup-cegui.log", false);
    CEGUI::Exception::setStdErrEnabled(false);
    CEGUI::NullRenderer::bootstrapSystem();
    auto* provider = static_cast<CEGUI::DefaultResourceProvider*>(CEGUI::System::getSingleton().getResourceProvider());
    provider->setResourceGroupDirectory("QmrGui", TEVRANO_GUI_ASSETS_DIR);
    // The scheme's looknfeel draws with two images the toolkit makes in memory before loading it
    // (a white brush and the mouse arrow); without them every use is an exception.
    CEGUI::Texture& brush = CEGUI::System::getSingleton().getRenderer()->createTexture("Reference/Brush");
    const std::vector<unsigned char> pixels(32 * 16 * 4, 255);
    brush.loadFromMemory(pixels.data(), CEGUI::Sizef(32, 16), CEGUI::Texture::PF_RGBA);
    const struct {
        const char* name;
        CEGUI::Rectf area;
    } images[] = {{"QmrGui/WhiteBrush", CEGUI::Rectf(4, 4, 12, 12)},
                  {"QmrGui/MouseArrow", CEGUI::Rectf(16, 0, 32, 16)}};
    for (const auto& image : images) {
        auto& made =
            static_cast<CEGUI::BasicImage&>(CEGUI::ImageManager::getSingleton().create("BasicImage", image.name));
        made.setTexture(&brush);
        made.setArea(image.area);
        made.setAutoScaled(CEGUI::ASM_Disabled);
    }
    CEGUI_TRY { CEGUI::SchemeManager::getSingleton().createFromFile("QmrGui.scheme", "QmrGui"); }
    CEGUI_CATCH(const CEGUI::Exception&) { return 3; }
    if (argc > 1 && std::string(argv[1]) == "--font") {
        provider->setResourceGroupDirectory("QmrGuiFonts", TEVRANO_CJK_FONT_DIR);
        CEGUI_TRY { CEGUI::FontManager::getSingleton().createFromFile("QmrGui.font", "QmrGui"); }
        CEGUI_CATCH(const CEGUI::Exception&) { return 4; }
    }
    return 0;
}
