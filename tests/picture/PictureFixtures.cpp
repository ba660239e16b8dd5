/*
 * Makes small pictures in memory and alters encoded ones, so that tests need no stored image
 * files. Gradient supplies raw RGBA pixels and EncodeJpegFrom compresses raw samples in the colour
 * spaces it is given. The functions that change a size rewrite only the header and leave the image
 * data as it was, so the header then claims something the data does not hold. They work on their
 * own copy of the string and return an empty one when the header is not where they expect it, so
 * callers should check for that.
 */
#include "PictureFixtures.h"

#include <turbojpeg.h>

#include <cstdint>

namespace picture_fixtures {
namespace {

// The CRC-32 that PNG chunks use, one bit at a time: it starts with all bits set and is inverted
// at the end.
std::uint32_t Crc32(const unsigned char* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // When the low bit is 1, 0 - 1 wraps to all ones and the polynomial is mixed in. When
            // it is 0, the mask is 0 and only the shift remains.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void PutBigEndian16(std::string& bytes, std::size_t at, unsigned int value) {
    bytes[at] = static_cast<char>((value >> 8) & 0xFF);
    bytes[at + 1] = static_cast<char>(value & 0xFF);
}

void PutBigEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
    PutBigEndian16(bytes, at, value >> 16);
    PutBigEndian16(bytes, at + 2, value & 0xFFFF);
}

}  // namespace

std::vector<unsigned char> Gradient(int width, int height) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* pixel =
                rgba.data() +
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
            // The casts keep the low eight bits, so wide pictures wrap: x = 37 gives 259, stored
            // as 3.
            pixel[0] = static_cast<unsigned char>(x * 7);
            pixel[1] = static_cast<unsigned char>(y * 5);
            pixel[2] = static_cast<unsigned char>((x + y) * 3);
            pixel[3] = static_cast<unsigned char>(x * 11 + y);
        }
    }
    return rgba;
}

std::string EncodeJpegFrom(const std::vector<unsigned char>& samples, int width, int height, int format) {
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    std::string bytes;
    // 4:4:4 keeps the colour of each pixel, where subsampling would blend neighbours and spoil
    // pictures of only a few pixels.
    const int subsampling = format == TJPF_GRAY ? TJSAMP_GRAY : TJSAMP_444;
    if (handle != nullptr &&
        tjCompress2(handle, samples.data(), width, 0, height, format, &jpeg, &size, subsampling, 100, 0) == 0) {
        bytes.assign(reinterpret_cast<const char*>(jpeg), size);
    }
    // The buffer was allocated by the library, since `jpeg` went in as null, so the library has to
    // free it.
    tjFree(jpeg);
    if (handle != nullptr) {
        tjDestroy(handle);
    }
    return bytes;
}

std::string WithJpegSize(std::string jpeg, int width, int height) {
    const std::size_t sof = jpeg.find("\xFF\xC0");
    // The last byte written is at sof + 8, so at least sof + 9 bytes are needed.
    if (sof == std::string::npos || sof + 9 > jpeg.size()) {
        return {};
    }
    // FF C0, length (2), precision (1), height (2), width (2).
    PutBigEndian16(jpeg, sof + 5, static_cast<unsigned int>(height));
    PutBigEndian16(jpeg, sof + 7, static_cast<unsigned int>(width));
    return jpeg;
}

std::string WithPngSize(std::string png, unsigned int width, unsigned int height) {
    // Signature (8), IHDR length (4), "IHDR" (4), width (4), height (4), 5 more bytes, CRC (4).
    constexpr std::size_t kType = 12;
    constexpr std::size_t kCrc = kType + 4 + 13;
    if (png.size() < kCrc + 4 || png.compare(kType, 4, "IHDR") != 0) {
        return {};
    }
    PutBigEndian32(png, kType + 4, width);
    PutBigEndian32(png, kType + 8, height);
    // Has to come after both sizes are written. The CRC covers the type and the 13 data bytes, 17
    // in all, but not the length before them.
    PutBigEndian32(png, kCrc, Crc32(reinterpret_cast<const unsigned char*>(png.data()) + kType, 17));
    return png;
}

std::string FirstHalf(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }

}  // namespace picture_fixtures
