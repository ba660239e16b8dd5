#pragma once
// The background's opacity pass: the alpha byte (byte 3) of every 4-byte RGBA pixel becomes
// 255, in place; no other byte is written. Near memory speed: 64 bytes at a time with AVX-512,
// 32 with AVX2 (both chosen at run time), 16 with SSE2, a plain loop for what is left and
// elsewhere.
#include <cstddef>

namespace TevranoLogin {

void MakePixelsOpaque(char* pixels, std::size_t pixelCount);

}  // namespace TevranoLogin
