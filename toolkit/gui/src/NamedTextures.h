#pragma once
// Textures and images the toolkit makes, handled by name only: releasing by name is safe even
// when the CEGUI System they were made in is gone (there is then nothing to release).
#include <CEGUI/Rect.h>
#include <CEGUI/String.h>

namespace GUI {

// Makes texture `textureName` from `width` x `height` RGBA pixels, replacing one of that name.
// Throws CEGUI exceptions.
void UploadRgbaTexture(const CEGUI::String& textureName, const void* rgba, int width, int height);
// Makes BasicImage `imageName` on that texture, replacing one of that name. Throws.
void DefineTextureImage(const CEGUI::String& imageName, const CEGUI::String& textureName, const CEGUI::Rectf& area);
// Never throw; do nothing when the name is unknown or CEGUI is not running.
void ReleaseImage(const CEGUI::String& imageName);
void ReleaseTexture(const CEGUI::String& textureName);

}  // namespace GUI
