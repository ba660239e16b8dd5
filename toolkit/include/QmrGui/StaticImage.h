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

private:
    std::unique_ptr<StaticImageTexture> m_pTexture;
};

}  // namespace GUI
