/*
 * Writes the picture pixel by pixel in row order, taking red from x, green from y and blue from
 * both.
 */
#include "support/PhotoLikePicture.h"

#include <cstddef>

namespace tevrano_bench {

std::vector<unsigned char> PhotoLike(int width, int height) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    unsigned int noise = 12345;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const auto x = static_cast<unsigned int>((i / 4) % static_cast<std::size_t>(width));
        const auto y = static_cast<unsigned int>((i / 4) / static_cast<std::size_t>(width));
        noise = noise * 1103515245u + 12345u;
        // Bits 16 and 17 give a jitter of 0 to 3; the lowest bits of such a generator repeat after
        // very few steps.
        const unsigned int jitter = (noise >> 16) & 3u;
        rgba[i] = static_cast<unsigned char>(x * 255u / static_cast<unsigned int>(width) + jitter);
        rgba[i + 1] = static_cast<unsigned char>(y * 255u / static_cast<unsigned int>(height) + jitter);
        rgba[i + 2] = static_cast<unsigned char>((x + y) / 8u + jitter);
        rgba[i + 3] = 255;
    }
    return rgba;
}

}  // namespace tevrano_bench
