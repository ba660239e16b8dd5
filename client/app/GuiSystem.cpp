#include "GuiSystem.h"

#include <QmrGui/OgreTextureUpload.h>
#include <QmrGui/ResourceSetup.h>

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Ogre/Renderer.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <QmrGui/TextureUpload.h>

#include <filesystem>
#include <iostream>

GuiSystem::~GuiSystem() {
    GUI::SetRgbaTextureUpload(nullptr);
    if (m_pSystem) CEGUI::OgreRenderer::destroySystem();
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
        CEGUI::OgreRenderer::bootstrapSystem(window);
        m_pSystem = CEGUI::System::getSingletonPtr();
        // Not CEGUI's own upload, which keeps a copy of every picture on OGRE.
        if (!GUI::UseOgreTextures()) {
            std::cerr << "[client] CEGUI does not render through its OgreRenderer\n";
            return false;
        }
        // With the OgreRenderer the resource provider is OGRE's: the toolkit's groups are OGRE's too.
        Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
        groups.addResourceLocation(guiAssetsDir, "FileSystem", GUI::kGuiResourceGroup);
        groups.addResourceLocation(fontDir, "FileSystem", GUI::kGuiFontResourceGroup);
        groups.initialiseResourceGroup(GUI::kGuiResourceGroup);
        groups.initialiseResourceGroup(GUI::kGuiFontResourceGroup);
    } catch (const std::exception& error) {
        std::cerr << "[client] CEGUI cannot start on OGRE: " << error.what() << " (see " << ceguiLogPath << ")\n";
        return false;
    }
    return true;
}
