#pragma once
// How the toolkit turns the pixels of a picture (an imageset's picture, a screen's background)
// into a CEGUI texture. By default it asks the renderer for a texture and fills it with CEGUI's
// Texture::loadFromMemory. That suits CEGUI's renderers but one: the OgreRenderer of CEGUI
// 0.8.7 keeps a copy of every upload that it never frees (and leaves a 1 x 1 texture behind in
// OGRE), about 2 MB each time the login screen is built. A game on that renderer makes its
// textures itself (an OGRE texture handed to OgreRenderer::createTexture(name, texture, true))
// and tells the toolkit here.
#include <platform/Export.h>

namespace CEGUI {
class String;
class Texture;
}  // namespace CEGUI

namespace GUI {

// Makes the renderer's texture `name` (no texture of that name exists when it is called) from
// `width` x `height` pixels of 4 bytes each (red, green, blue, alpha), rows top to bottom, and
// returns it. A failure is thrown (a CEGUI or std exception): the toolkit then logs it and
// shows the control without its picture, as when CEGUI's own upload fails.
using RgbaTextureUpload = CEGUI::Texture& (*)(const CEGUI::String& name, const void* rgba, int width, int height);

// Sets how the toolkit makes its textures from now on; null: CEGUI's loadFromMemory. Call it
// on the GUI thread before building a screen.
TEVRANO_API void SetRgbaTextureUpload(RgbaTextureUpload upload);

}  // namespace GUI
