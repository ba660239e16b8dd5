#include <QmrGui/OgreTextureUpload.h>

#include <QmrGui/TextureUpload.h>

#include <CEGUI/CEGUI.h>
#include <CEGUI/Exceptions.h>
#include <CEGUI/RendererModules/Ogre/Renderer.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreTextureManager.h>

#include <string>

namespace {

CEGUI::OgreRenderer* CurrentOgreRenderer() {
    CEGUI::System* system = CEGUI::System::getSingletonPtr();
    return system ? dynamic_cast<CEGUI::OgreRenderer*>(system->getRenderer()) : nullptr;
}

// GUI::RgbaTextureUpload on OGRE; throws CEGUI::RendererException when OGRE cannot make the
// texture (the toolkit logs it and shows the control without its picture).
CEGUI::Texture& UploadOgreTexture(const CEGUI::String& name, const void* rgba, int width, int height) {
    // The System may have been made again on another renderer since the upload was installed.
    CEGUI::OgreRenderer* renderer = CurrentOgreRenderer();
    if (!renderer) throw RendererException("the OGRE texture upload needs CEGUI's OgreRenderer");
    static unsigned s_nextTexture = 0;
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    Ogre::TexturePtr texture;
    try {
        texture = textures.createManual("QmrGuiUpload/" + std::to_string(s_nextTexture++),
                                        Ogre::ResourceGroupManager::INTERNAL_RESOURCE_GROUP_NAME, Ogre::TEX_TYPE_2D,
                                        static_cast<Ogre::uint>(width), static_cast<Ogre::uint>(height), 0,
                                        Ogre::PF_BYTE_RGBA, Ogre::TU_STATIC_WRITE_ONLY);
        const Ogre::PixelBox pixels(static_cast<Ogre::uint32>(width), static_cast<Ogre::uint32>(height), 1,
                                    Ogre::PF_BYTE_RGBA, const_cast<void*>(rgba));
        texture->getBuffer()->blitFromMemory(pixels);
    } catch (const Ogre::Exception& error) {
        if (texture) textures.remove(texture);
        throw RendererException(error.getDescription());  // CEGUI's macro: file and line added
    }
    // Owned by the CEGUI texture: destroying that removes the OGRE texture too.
    try {
        return renderer->createTexture(name, texture, true);
    } catch (...) {
        textures.remove(texture);  // no CEGUI texture took it
        throw;
    }
}

}  // namespace

namespace GUI {

bool UseOgreTextures() {
    if (!CurrentOgreRenderer()) return false;
    SetRgbaTextureUpload(&UploadOgreTexture);
    return true;
}

}  // namespace GUI
