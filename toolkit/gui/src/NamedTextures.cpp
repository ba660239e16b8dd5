/*
 * Creates and releases CEGUI textures and images by name. A new texture comes from the game's
 * upload function when one is set, otherwise from CEGUI's renderer. An image points at its
 * texture, so DefineTextureImage has to run after UploadRgbaTexture, and again whenever the
 * texture is replaced.
 */
#include "NamedTextures.h"

#include "GuiLog.h"

#include <QmrGui/TextureUpload.h>

#include <CEGUI/BasicImage.h>
#include <CEGUI/ImageManager.h>
#include <CEGUI/Renderer.h>
#include <CEGUI/System.h>
#include <CEGUI/Texture.h>

namespace GUI {

namespace {

RgbaTextureUpload g_upload = nullptr;

}  // namespace

void SetRgbaTextureUpload(RgbaTextureUpload upload) { g_upload = upload; }

void UploadRgbaTexture(const CEGUI::String& textureName, const void* rgba, int width, int height) {
    CEGUI::Renderer* renderer = CEGUI::System::getSingleton().getRenderer();
    if (renderer->isTextureDefined(textureName)) renderer->destroyTexture(textureName);
    // The old texture is already gone here, so the function only has to create one under this
    // name; DefineTextureImage looks it up by that name.
    if (g_upload) {
        g_upload(textureName, rgba, width, height);
        return;
    }
    CEGUI::Texture& texture = renderer->createTexture(textureName);
    // A failed load must not leave an empty texture defined under the name; the caller still gets
    // the exception.
    try {
        texture.loadFromMemory(rgba, CEGUI::Sizef(static_cast<float>(width), static_cast<float>(height)),
                               CEGUI::Texture::PF_RGBA);
    } catch (...) {
        renderer->destroyTexture(texture);
        throw;
    }
}

void DefineTextureImage(const CEGUI::String& imageName, const CEGUI::String& textureName, const CEGUI::Rectf& area) {
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    // Looked up before the old image is destroyed: an unknown texture throws here and leaves that
    // image in place.
    CEGUI::Texture& texture = CEGUI::System::getSingleton().getRenderer()->getTexture(textureName);
    if (images.isDefined(imageName)) images.destroy(imageName);
    auto& image = static_cast<CEGUI::BasicImage&>(images.create("BasicImage", imageName));
    image.setTexture(&texture);
    image.setArea(area);
    image.setAutoScaled(CEGUI::ASM_Disabled);
}

void ReleaseImage(const CEGUI::String& imageName) {
    // Checked through the pointers because getSingleton needs a live object, and a release may
    // come after CEGUI has shut down.
    if (!CEGUI::System::getSingletonPtr() || !CEGUI::ImageManager::getSingletonPtr()) return;
    GuardedGuiAction("releasing an image", [&] {
        CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
        if (images.isDefined(imageName)) images.destroy(imageName);
    });
}

void ReleaseTexture(const CEGUI::String& textureName) {
    CEGUI::System* system = CEGUI::System::getSingletonPtr();
    if (!system || !system->getRenderer()) return;
    GuardedGuiAction("releasing a texture", [&] {
        CEGUI::Renderer* renderer = system->getRenderer();
        if (renderer->isTextureDefined(textureName)) renderer->destroyTexture(textureName);
    });
}

}  // namespace GUI
