#pragma once
// The background's opacity pass: the alpha byte (byte 3) of every 4-byte RGBA pixel becomes
// 255, in place; no other byte is written. Near memory speed: four vectors a round, so 256
// bytes a round with AVX-512, 128 with AVX2 (both chosen at run time), 64 with SSE2, a plain
// loop for what is left and elsewhere.
#include <cstddef>

namespace TevranoLogin {

void MakePixelsOpaque(char* pixels, std::size_t pixelCount);

}  // namespace TevranoLogin
