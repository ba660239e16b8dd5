#include "GuiSystem.h"

#include <QmrGui/OgreTextureUpload.h>
#include <QmrGui/ResourceSetup.h>

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Ogre/ImageCodec.h>
#include <CEGUI/RendererModules/Ogre/Renderer.h>
#include <OgreRenderWindow.h>
#include <QmrGui/TextureUpload.h>

#include <filesystem>
#include <iostream>

GuiSystem::~GuiSystem() {
    GUI::SetRgbaTextureUpload(nullptr);
    if (m_pSystem) CEGUI::System::destroy();
    if (m_pImageCodec) CEGUI::OgreRenderer::destroyOgreImageCodec(*m_pImageCodec);
    delete m_pResourceProvider;
    if (m_pRenderer) CEGUI::OgreRenderer::destroy(*m_pRenderer);
    delete CEGUI::Logger::getSingletonPtr();
}

bool GuiSystem::Start(Ogre::RenderWindow& window, const std::string& guiAssetsDir, const std::string& fontDirOption,
                      const std::string& ceguiLogPath) {
    const std::string fontDir = fontDirOption.empty() ? std::string(GUI::SystemCjkFontFolder()) : fontDirOption;
    if (fontDir.empty()) {
        std::cerr << "[client] fontconfig finds no font with Chinese glyphs (Debian: fonts-wqy-microhei)\n";
        return false;
    }
    for (const std::string& dir : {guiAssetsDir + "/QmrGui.scheme", fontDir}) {
        if (!std::filesystem::exists(dir)) {
            std::cerr << "[client] missing GUI asset: " << dir << '\n';
            return false;
        }
    }
    // The logger first, so CEGUI.log goes where we say and not into the game's folder.
    auto* logger = new CEGUI::DefaultLogger();
    logger->setLogFilename(ceguiLogPath.c_str(), false);
    CEGUI::Exception::setStdErrEnabled(false);
    try {
        // CEGUI's own resource provider rather than OGRE's (what bootstrapSystem would give):
        // OGRE's reads each file into a string and copies it out again, and the CJK font is
        // 5 MB, so Create takes about 8 ms less. The toolkit's groups are then CEGUI's.
        m_pRenderer = &CEGUI::OgreRenderer::create(window);
        m_pResourceProvider = new CEGUI::DefaultResourceProvider();
        m_pImageCodec = &CEGUI::OgreRenderer::createOgreImageCodec();
        m_pSystem = &CEGUI::System::create(*m_pRenderer, m_pResourceProvider, nullptr, m_pImageCodec);
        // Not CEGUI's own upload, which keeps a copy of every picture on OGRE.
        if (!GUI::UseOgreTextures()) {
            std::cerr << "[client] CEGUI does not render through its OgreRenderer\n";
            return false;
        }
        if (!GUI::SetupDefaultResourceGroups(guiAssetsDir.c_str(), fontDir.c_str())) {
            std::cerr << "[client] the toolkit's resource groups cannot be set (see " << ceguiLogPath << ")\n";
            return false;
        }
    } catch (const std::exception& error) {
        std::cerr << "[client] CEGUI cannot start on OGRE: " << error.what() << " (see " << ceguiLogPath << ")\n";
        return false;
    }
    return true;
}
