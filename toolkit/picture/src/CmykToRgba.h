#pragma once
// CMYK pixels as libjpeg hands them out (inverted, the way Adobe writes them: 255 is no ink)
// turned into RGBA in the same bytes: R = C*K/255, G = M*K/255, B = Y*K/255, A = 255.
#include <cstddef>

namespace GUI {

void ConvertCmykToRgbaInPlace(unsigned char* pixels, std::size_t pixelCount);

}  // namespace GUI
