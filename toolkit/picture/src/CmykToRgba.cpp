/*
 * Turns four-byte CMYK pixels into opaque RGBA in the same buffer by scaling each ink byte with
 * the black byte, where higher bytes mean less ink.
 */
#include "CmykToRgba.h"

namespace GUI {
namespace {

// Rounds to nearest: 200 with black 128 gives (25600 + 127) / 255 = 100.
unsigned char Scale(unsigned int ink, unsigned int black) {
    return static_cast<unsigned char>((ink * black + 127) / 255);
}

}  // namespace

void ConvertCmykToRgbaInPlace(unsigned char* pixels, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i) {
        unsigned char* pixel = pixels + i * 4;
        // Taken first, because this byte becomes the alpha.
        const unsigned int black = pixel[3];
        pixel[0] = Scale(pixel[0], black);
        pixel[1] = Scale(pixel[1], black);
        pixel[2] = Scale(pixel[2], black);
        pixel[3] = 255;
    }
}

}  // namespace GUI
