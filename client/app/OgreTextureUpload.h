#pragma once
// The toolkit's textures made on OGRE directly: an OGRE texture of the picture's size, the
// pixels blitted in, handed to CEGUI's OgreRenderer to own. CEGUI 0.8.7's own upload on that
// renderer (loadFromMemory) keeps a copy of the pixels it never frees; this way keeps none.
namespace CEGUI {
class String;
class Texture;
}  // namespace CEGUI

// Matches GUI::RgbaTextureUpload; throws CEGUI::RendererException when OGRE cannot make it.
CEGUI::Texture& UploadOgreTexture(const CEGUI::String& name, const void* rgba, int width, int height);
