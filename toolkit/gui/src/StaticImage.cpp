#include <QmrGui/StaticImage.h>

#include "Backdrop.h"
#include "GuiBootstrap.h"
#include "GuiLog.h"
#include "NamedTextures.h"
#include "StaticImageTexture.h"

#include <QmrGuiPicture/BackdropPicture.h>
#include <QmrGuiPicture/PictureLimits.h>

#include <CEGUI/Window.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace GUI {

namespace {

std::uint64_t g_nNextPicture = 1;

CEGUI::String NextPictureName() { return CEGUI::String("QmrGui/Picture/" + std::to_string(g_nNextPicture++)); }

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

bool UsablePixels(const char* data, int width, int height, int bitsPerPixel) {
    return data && (bitsPerPixel == 32 || bitsPerPixel == 24) && PictureSizeAllowed(width, height);
}

// The caller's pixels as 32-bit rows in order: as they are when they already are (no copy),
// else converted once into `converted`, a buffer that is written whole (never zeroed).
const unsigned char* RgbaRows(const char* data, int width, int height, int bitsPerPixel, bool flipVertically,
                              std::unique_ptr<unsigned char[]>& converted) {
    const unsigned char* rgba = reinterpret_cast<const unsigned char*>(data);
    if (bitsPerPixel == 32 && !flipVertically) return rgba;
    converted = ConvertToRgba(rgba, width, height, bitsPerPixel, flipVertically);
    return converted.get();
}

// A texture (and an image of the same name when `withImage`) of its own for the pixels.
std::unique_ptr<StaticImageTexture> UploadPicture(const unsigned char* rgba, int width, int height, float aspect,
                                                  bool withImage) {
    const CEGUI::Sizef size(static_cast<float>(width), static_cast<float>(height));
    auto picture = std::make_unique<StaticImageTexture>(NextPictureName(), size, aspect);
    UploadRgbaTexture(picture->Name(), rgba, width, height);
    if (withImage) DefineTextureImage(picture->Name(), picture->Name(), CEGUI::Rectf(CEGUI::Vector2f(0, 0), size));
    return picture;
}

}  // namespace

StaticImageTexture::~StaticImageTexture() {
    ForgetBackdropTexture(m_csName);
    ReleaseImage(m_csName);
    ReleaseTexture(m_csName);
}

StaticImage::~StaticImage() = default;

int StaticImage::SetImageFromData(char* data, int width, int height, int bitsPerPixel, bool flipVertically) {
    CEGUI::Window* window = GetCeguiWindow();
    if (!window || !UsablePixels(data, width, height, bitsPerPixel)) {
        LogGuiFailure("SetImageFromData", "no control, no pixels, a size out of range or not 24/32 bits per pixel");
        return -1;
    }
    return GuardedGuiCall("SetImageFromData", -1, [&] {
        std::unique_ptr<unsigned char[]> converted;
        const unsigned char* rgba = RgbaRows(data, width, height, bitsPerPixel, flipVertically, converted);
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        auto picture = UploadPicture(rgba, width, height, aspect, true);
        // The backdrop's copy, made now while the pixels are at hand; without it the backdrop
        // stays empty and the picture shows all the same.
        std::unique_ptr<StaticImageTexture> blurred;
        if (CoversDesignArea(*window)) {
            GuardedGuiAction("making the backdrop's copy", [&] {
                const BackdropPicture copy = MakeBackdropPicture(rgba, width, height);
                blurred = UploadPicture(copy.pixels.data(), copy.width, copy.height, aspect, false);
            });
        }
        window->setProperty("Image", picture->Name());
        m_pTexture = std::move(picture);  // the picture shown before is released here
        m_pBlurred = std::move(blurred);
        // The picture shows even when the backdrop cannot: that stays empty then.
        GuardedGuiAction("showing the backdrop", [this] { RefreshOwnBackdrop(); });
        return 0;
    });
}

int StaticImage::SetBackdropFromData(char* data, int width, int height, int bitsPerPixel, bool flipVertically) {
    if (!data) {
        m_pPainted.reset();
        GuardedGuiAction("showing the backdrop", [this] { RefreshOwnBackdrop(); });
        return 0;
    }
    if (!GetCeguiWindow() || !UsablePixels(data, width, height, bitsPerPixel)) {
        LogGuiFailure("SetBackdropFromData", "no control, a size out of range or not 24/32 bits per pixel");
        return -1;
    }
    return GuardedGuiCall("SetBackdropFromData", -1, [&] {
        std::unique_ptr<unsigned char[]> converted;
        const unsigned char* rgba = RgbaRows(data, width, height, bitsPerPixel, flipVertically, converted);
        std::unique_ptr<StaticImageTexture> painted =
            UploadPicture(rgba, width, height, static_cast<float>(width) / static_cast<float>(height), false);
        // Kept only once the bars show it; else the bars go back to what they showed.
        m_pPainted.swap(painted);
        try {
            RefreshOwnBackdrop();
        } catch (...) {
            m_pPainted.swap(painted);
            GuardedGuiAction("showing the backdrop", [this] { RefreshOwnBackdrop(); });
            throw;  // the new picture goes with `painted`
        }
        return 0;  // the picture painted before is released here
    });
}

void StaticImage::SetBackdropOpacity(float opacity) {
    m_fBackdropOpacity = opacity >= 0.0f ? std::min(opacity, 1.0f) : 0.0f;  // NaN counts as 0
    GuardedGuiAction("showing the backdrop", [this] { RefreshOwnBackdrop(); });
}

// Throws CEGUI exceptions.
void StaticImage::RefreshOwnBackdrop() {
    CEGUI::Window* window = GetCeguiWindow();
    const StaticImageTexture* shown = m_pPainted ? m_pPainted.get() : m_pBlurred.get();
    if (!window || !m_pTexture || !shown || !CoversDesignArea(*window)) return;
    ShowBackdrop(*window, shown->Name(), shown->Pixels(), shown->Aspect(), m_fBackdropOpacity);
}

}  // namespace GUI
