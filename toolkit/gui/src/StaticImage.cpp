#include <QmrGui/StaticImage.h>

#include "GuiBootstrap.h"
#include "GuiLog.h"
#include "NamedTextures.h"
#include "StaticImageTexture.h"

#include <QmrGuiPicture/PictureLimits.h>

#include <CEGUI/Window.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace GUI {

namespace {

std::uint64_t g_nNextPicture = 1;

// Rows of 24- or 32-bit pixels as 32-bit RGBA rows, top row first; 24-bit pixels get alpha 255.
std::unique_ptr<unsigned char[]> ConvertToRgba(const unsigned char* data, int width, int height, int bitsPerPixel,
                                               bool flipVertically) {
    const std::size_t rowPixels = static_cast<std::size_t>(width);
    const std::size_t sourceStride = rowPixels * static_cast<std::size_t>(bitsPerPixel / 8);
    std::unique_ptr<unsigned char[]> rgba(new unsigned char[rowPixels * static_cast<std::size_t>(height) * 4]);
    for (int row = 0; row < height; ++row) {
        const int sourceRow = flipVertically ? height - 1 - row : row;
        const unsigned char* from = data + static_cast<std::size_t>(sourceRow) * sourceStride;
        unsigned char* to = rgba.get() + static_cast<std::size_t>(row) * rowPixels * 4;
        if (bitsPerPixel == 32) {
            std::memcpy(to, from, sourceStride);
            continue;
        }
        for (std::size_t x = 0; x < rowPixels; ++x, from += 3, to += 4) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = 255;
        }
    }
    return rgba;
}

}  // namespace

StaticImageTexture::~StaticImageTexture() {
    ForgetBackdropImage(m_csName);
    ReleaseImage(m_csName);
    ReleaseTexture(m_csName);
}

StaticImage::~StaticImage() = default;

int StaticImage::SetImageFromData(char* data, int width, int height, int bitsPerPixel, bool flipVertically) {
    CEGUI::Window* window = GetCeguiWindow();
    if (!window || !data || (bitsPerPixel != 32 && bitsPerPixel != 24) || !PictureSizeAllowed(width, height)) {
        LogGuiFailure("SetImageFromData", "no control, no pixels, a size out of range or not 24/32 bits per pixel");
        return -1;
    }
    return GuardedGuiCall("SetImageFromData", -1, [&] {
        // 32-bit rows in order are what the texture takes: uploaded as they are, no copy.
        // Anything else is converted once into a buffer that is written whole (never zeroed).
        const unsigned char* rgba = reinterpret_cast<const unsigned char*>(data);
        std::unique_ptr<unsigned char[]> converted;
        if (bitsPerPixel != 32 || flipVertically) {
            converted = ConvertToRgba(rgba, width, height, bitsPerPixel, flipVertically);
            rgba = converted.get();
        }
        auto picture =
            std::make_unique<StaticImageTexture>(CEGUI::String("QmrGui/Picture/" + std::to_string(g_nNextPicture++)));
        UploadRgbaTexture(picture->Name(), rgba, width, height);
        DefineTextureImage(picture->Name(), picture->Name(),
                           CEGUI::Rectf(0, 0, static_cast<float>(width), static_cast<float>(height)));
        window->setProperty("Image", picture->Name());
        ShowAsBackdrop(*window, picture->Name(), static_cast<float>(width), static_cast<float>(height));
        m_pTexture = std::move(picture);  // the picture shown before is released here
        return 0;
    });
}

}  // namespace GUI
