#pragma once
#include <QmrGui/WindowCommon.h>

#include <memory>

namespace GUI {

class StaticImageTexture;

// A static image: an imageset image, or pixels uploaded from memory.
class StaticImage : public WindowCommon {
public:
    using WindowCommon::WindowCommon;
    ~StaticImage() override;

    // Shows `width` x `height` pixels of `bitsPerPixel` (32: bytes R, G, B, A) from `data`.
    // The pixels are copied; `data` stays the caller's. `flipVertically` turns the rows over.
    // Returns 0, or -1 when the data cannot be shown.
    int SetImageFromData(char* data, int width, int height, int bitsPerPixel, bool flipVertically);

    // While this image shows a picture over the whole design area, the window beside the design
    // area shows a blurred, darkened copy of that picture (docs/formats.md, "The design space").
    // A picture given here (pixels as for SetImageFromData; drawn with their alpha) is shown
    // there instead, as it is, scaled to cover the window; null goes back to the copy. Returns 0,
    // or -1 when the data cannot be shown (what the backdrop showed stays).
    int SetBackdropFromData(char* data, int width, int height, int bitsPerPixel, bool flipVertically);
    // How opaque the window beside the design area is: 1 (the default) hides the game's scene
    // there, 0 shows the scene and nothing of the backdrop; between, the backdrop over the scene.
    void SetBackdropOpacity(float opacity);

private:
    void RefreshOwnBackdrop();

    std::unique_ptr<StaticImageTexture> m_pTexture;
    std::unique_ptr<StaticImageTexture> m_pBlurred;  // the copy made from m_pTexture's picture
    std::unique_ptr<StaticImageTexture> m_pPainted;  // the picture given for the backdrop
    float m_fBackdropOpacity = 1.0f;
};

}  // namespace GUI
