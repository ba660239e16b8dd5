#pragma once
// The toolkit's OGRE texture backend (CMake target TevranoLogin::OgreTextures): a game whose
// CEGUI renders through CEGUI's OgreRenderer makes one call after bootstrapping CEGUI, before
// it builds a screen.
//
//     CEGUI::OgreRenderer::bootstrapSystem(window);
//     GUI::UseOgreTextures();
//     ...
//     GUI::SetRgbaTextureUpload(nullptr);   // at shutdown, before CEGUI goes
//     CEGUI::OgreRenderer::destroySystem();
//
// Why: CEGUI 0.8.7's own upload on that renderer (Texture::loadFromMemory) keeps a copy of the
// pixels it never frees and leaves a 1 x 1 texture behind in OGRE, about 2 MB each time the
// login screen is built. Through this backend each picture is an OGRE texture of its size, the
// pixels blitted in, handed to the OgreRenderer to own: releasing a screen frees its textures
// in OGRE too, and nothing is kept. See <QmrGui/TextureUpload.h>.
// Call it on the GUI thread; it throws nothing.

namespace GUI {

// Installs the OGRE upload with GUI::SetRgbaTextureUpload and returns true when the CEGUI
// System exists and renders through CEGUI's OgreRenderer. Otherwise (no System yet, another
// renderer) changes nothing and returns false.
bool UseOgreTextures();

}  // namespace GUI
