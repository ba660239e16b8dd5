#pragma once
// Writes RGBA pixels (4 bytes a pixel: R, G, B, A, rows top to bottom) as real JPEG and PNG
// pictures, for test fixtures and for generating the default assets. JPEG drops the alpha byte.
#include <string>

namespace tevrano {

// JPEG bytes of the picture at `quality` (1..100), or "" when it cannot be encoded.
std::string EncodeJpeg(const unsigned char* rgba, int width, int height, int quality);
// PNG bytes of the picture with its alpha kept, or "" when it cannot be encoded.
std::string EncodePng(const unsigned char* rgba, int width, int height);

// The same, written to `path` (replaced if it exists); false when encoding or writing fails.
bool WriteJpeg(const std::string& path, const unsigned char* rgba, int width, int height, int quality);
bool WritePng(const std::string& path, const unsigned char* rgba, int width, int height);

}  // namespace tevrano
