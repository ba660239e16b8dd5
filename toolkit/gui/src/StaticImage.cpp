#include <QmrGui/StaticImage.h>

#include "GuiBootstrap.h"
#include "GuiLog.h"
#include "NamedTextures.h"
#include "StaticImageTexture.h"

#include <QmrGuiPicture/PictureLimits.h>

#include <CEGUI/Window.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace GUI {

namespace {

std::uint64_t g_nNextPicture = 1;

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
        const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        const std::size_t sourceStride = static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel / 8);
        std::vector<unsigned char> rgba(pixels * 4);
        for (int row = 0; row < height; ++row) {
            const int sourceRow = flipVertically ? height - 1 - row : row;
            const auto* from = reinterpret_cast<const unsigned char*>(data) + static_cast<std::size_t>(sourceRow) * sourceStride;
            unsigned char* to = rgba.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 4;
            if (bitsPerPixel == 32) {
                std::memcpy(to, from, sourceStride);
            } else {
                for (int x = 0; x < width; ++x, from += 3, to += 4) {
                    to[0] = from[0];
                    to[1] = from[1];
                    to[2] = from[2];
                    to[3] = 255;
                }
            }
        }
        auto picture = std::make_unique<StaticImageTexture>(
            CEGUI::String("QmrGui/Picture/" + std::to_string(g_nNextPicture++)));
        UploadRgbaTexture(picture->Name(), rgba.data(), width, height);
        DefineTextureImage(picture->Name(), picture->Name(),
                           CEGUI::Rectf(0, 0, static_cast<float>(width), static_cast<float>(height)));
        window->setProperty("Image", picture->Name());
        ShowAsBackdrop(*window, picture->Name(), static_cast<float>(width), static_cast<float>(height));
        m_pTexture = std::move(picture);  // the picture shown before is released here
        return 0;
    });
}

}  // namespace GUI
