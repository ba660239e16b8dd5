/*
 * Decodes a picture file into a buffer of its own, four bytes per pixel and row after row, and
 * measures regions of it. Load fills the buffer; the measurements all read it through At, which
 * clamps coordinates, so a region reaching past the border counts edge pixels again. They need a
 * picture that is not empty, so a caller checks Width() after Load.
 */
#include "Picture.h"

#include <QmrGuiPicture/PictureDecoder.h>

#include <algorithm>
#include <cstdlib>

namespace client_test {

// The darkest channel decides: at level 190, (200, 200, 180) is not light although its mean is
// above 190.
bool IsLight(const Pixel& pixel, int level) { return pixel.r >= level && pixel.g >= level && pixel.b >= level; }

Picture Picture::Load(const std::string& path) {
    Picture picture;
    GUI::RgbaPicture decoded = GUI::DecodePictureFile(path);
    if (!decoded.pixels) return picture;
    picture.m_width = decoded.width;
    picture.m_height = decoded.height;
    const auto* bytes = reinterpret_cast<const unsigned char*>(decoded.pixels);
    // The pixels are copied before the decoder's buffer is released; the casts come before the
    // multiplication so that it is not done in int.
    picture.m_rgba.assign(
        bytes, bytes + static_cast<std::size_t>(decoded.width) * static_cast<std::size_t>(decoded.height) * 4);
    GUI::ReleasePicture(decoded);
    return picture;
}

Pixel Picture::At(int x, int y) const {
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    // In a picture 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92; the fourth byte, alpha,
    // is left out.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4;
    return {m_rgba[at], m_rgba[at + 1], m_rgba[at + 2]};
}

int Picture::CountLight(const Region& region, int level) const {
    int count = 0;
    for (int y = region.y; y < region.y + region.height; ++y) {
        for (int x = region.x; x < region.x + region.width; ++x) count += IsLight(At(x, y), level) ? 1 : 0;
    }
    return count;
}

double Picture::MeanBrightness(const Region& region) const {
    double sum = 0.0;
    for (int y = region.y; y < region.y + region.height; ++y) {
        for (int x = region.x; x < region.x + region.width; ++x) {
            const Pixel p = At(x, y);
            sum += (p.r + p.g + p.b) / 3.0;
        }
    }
    // An empty region has sum 0 and is divided by 1, giving 0 instead of a division by zero.
    return sum / std::max(1, region.width * region.height);
}

double Picture::MeanDifference(const Picture& other, const Region& region) const {
    double sum = 0.0;
    for (int y = region.y; y < region.y + region.height; ++y) {
        for (int x = region.x; x < region.x + region.width; ++x) {
            const Pixel a = At(x, y);
            const Pixel b = other.At(x, y);
            // (10, 20, 30) against (16, 20, 27) adds (6 + 0 + 3) / 3 = 3.
            sum += (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)) / 3.0;
        }
    }
    return sum / std::max(1, region.width * region.height);
}

std::vector<int> Picture::LightColumnRuns(const Region& region, int level) const {
    std::vector<int> runs;
    int run = 0;
    for (int x = region.x; x < region.x + region.width; ++x) {
        bool light = false;
        // One light pixel is enough for the column, so the scan down stops there. Columns light,
        // light, dark, light give the runs 2 and 1.
        for (int y = region.y; y < region.y + region.height && !light; ++y) light = IsLight(At(x, y), level);
        if (light) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    // A run that touches the region's right edge has no dark column after it to close it.
    if (run > 0) runs.push_back(run);
    return runs;
}

int Picture::CountLightDifferences(const Picture& other, const Region& region, int level) const {
    int count = 0;
    for (int y = region.y; y < region.y + region.height; ++y) {
        for (int x = region.x; x < region.x + region.width; ++x) {
            // Only crossing `level` counts: at 190, grey 189 against 190 differs, 200 against 255
            // does not.
            count += IsLight(At(x, y), level) != IsLight(other.At(x, y), level) ? 1 : 0;
        }
    }
    return count;
}

}  // namespace client_test
