#pragma once
// The backdrop "QmrGuiBackdrop": bars over the parts of the window beside the design area,
// behind it and never under it, so that no pixel is drawn twice. While a picture window that
// covers the whole design area is shown, the bars show a picture of its (a blurred, darkened
// copy of its own picture, or one painted for the bars) scaled to cover the whole window
// without distortion (centred, cropped), at the opacity the screen chose (opaque by default:
// nothing of the game's scene shows beside the screen). Of several such pictures shown at once,
// the one given last decides. The bars take no input.
#include <CEGUI/Size.h>
#include <CEGUI/String.h>

namespace CEGUI {
class Window;
}

namespace GUI {

// Makes the backdrop under `root`, where the design area `design` already is (a child of
// `root`). Throws CEGUI exceptions.
void MakeBackdrop(CEGUI::Window& root, CEGUI::Window& design);
// The bars show texture `texture` (`textureSize` pixels, standing for a picture of `aspect`,
// width / height) at `opacity` (0..1), while `picture` (a window over the whole design area) is
// shown. Replaces what they showed. Throws CEGUI exceptions.
void ShowBackdrop(CEGUI::Window& picture, const CEGUI::String& texture, const CEGUI::Sizef& textureSize, float aspect,
                  float opacity);
// Before texture `texture` is destroyed: the bars let go of it and show nothing.
void ForgetBackdropTexture(const CEGUI::String& texture);
// Whether the bars show, and where, as the display's size and `picture`'s visibility are now.
// The toolkit calls it whenever either may have changed.
void RefreshBackdrop();
// Destroys the backdrop (with the design area, when nothing is left in it).
void DestroyBackdrop();
// The backdrop's name among the root's children.
const CEGUI::String& BackdropWindowName();

}  // namespace GUI
