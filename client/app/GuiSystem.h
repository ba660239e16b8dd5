#pragma once
// CEGUI on OGRE: CEGUI's OgreRenderer drawing into the game window, and the toolkit's look
// (scheme, looknfeel, font) found through CEGUI's DefaultResourceProvider.
#include <string>

namespace CEGUI {
class DefaultResourceProvider;
class OgreImageCodec;
class OgreRenderer;
class System;
}  // namespace CEGUI
namespace Ogre {
class RenderWindow;
}

class GuiSystem {
public:
    GuiSystem() = default;
    ~GuiSystem();
    GuiSystem(const GuiSystem&) = delete;
    GuiSystem& operator=(const GuiSystem&) = delete;

    // guiAssetsDir holds QmrGui.scheme and friends; fontDir the CJK font file.
    bool Start(Ogre::RenderWindow& window, const std::string& guiAssetsDir, const std::string& fontDir,
               const std::string& ceguiLogPath);
    CEGUI::System* System() const { return m_pSystem; }

private:
    CEGUI::OgreRenderer* m_pRenderer = nullptr;
    CEGUI::DefaultResourceProvider* m_pResourceProvider = nullptr;
    CEGUI::OgreImageCodec* m_pImageCodec = nullptr;
    CEGUI::System* m_pSystem = nullptr;
};
