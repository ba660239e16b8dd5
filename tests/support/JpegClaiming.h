#pragma once
// A real JPEG whose header (SOF0) is changed to claim another size: a picture over the size
// limits without writing one. "" when `real` has no SOF0 marker.
#include <string>

inline std::string JpegClaiming(int width, int height, const std::string& real) {
    std::string bytes = real;
    const std::size_t sof = bytes.find("\xFF\xC0", 2);
    if (sof == std::string::npos) return {};
    bytes[sof + 5] = static_cast<char>(height >> 8);
    bytes[sof + 6] = static_cast<char>(height & 0xFF);
    bytes[sof + 7] = static_cast<char>(width >> 8);
    bytes[sof + 8] = static_cast<char>(width & 0xFF);
    return bytes;
}
