/*
 * Turns raw RGBA pixels into JPEG or PNG bytes in memory and, through the Write functions, puts
 * those bytes into a file. A failed encoding travels as an empty string, which the file step
 * refuses before it opens the path, so an existing file is then left as it was.
 */
#include "PictureWriter.h"

#include <png.h>
#include <turbojpeg.h>

#include <cstdio>

namespace tevrano {
namespace {

// The buffer's length is not known here: the caller must supply width * height * 4 bytes.
bool ValidPicture(const unsigned char* rgba, int width, int height) {
    return rgba != nullptr && width > 0 && height > 0;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    if (bytes.empty()) {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    // Both results count. Data may sit in the stdio buffer until fclose, so a full disk can show
    // up only there; fclose also runs after a short write, to release the handle.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

}  // namespace

std::string EncodeJpeg(const unsigned char* rgba, int width, int height, int quality) {
    if (!ValidPicture(rgba, width, height) || quality < 1 || quality > 100) {
        return {};
    }
    tjhandle handle = tjInitCompress();
    if (handle == nullptr) {
        return {};
    }
    unsigned char* jpeg = nullptr;
    unsigned long jpegSize = 0;
    // Pitch 0 means tightly packed rows. With a null buffer the library allocates the output
    // itself, which is why tjFree must release it.
    const int result = tjCompress2(handle, rgba, width, 0, height, TJPF_RGBA, &jpeg, &jpegSize, TJSAMP_444, quality,
                                   TJFLAG_ACCURATEDCT);
    std::string bytes;
    if (result == 0 && jpeg != nullptr) {
        bytes.assign(reinterpret_cast<const char*>(jpeg), jpegSize);
    }
    tjFree(jpeg);
    tjDestroy(handle);
    return bytes;
}

std::string EncodePng(const unsigned char* rgba, int width, int height) {
    if (!ValidPicture(rgba, width, height)) {
        return {};
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;

    png_alloc_size_t size = 0;
    // Without a buffer this call only reports the size needed; the second call does the writing.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr) || size == 0) {
        png_image_free(&image);
        return {};
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba, 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    bytes.resize(size);
    return bytes;
}

bool WriteJpeg(const std::string& path, const unsigned char* rgba, int width, int height, int quality) {
    return WriteBytes(path, EncodeJpeg(rgba, width, height, quality));
}

bool WritePng(const std::string& path, const unsigned char* rgba, int width, int height) {
    return WriteBytes(path, EncodePng(rgba, width, height));
}

}  // namespace tevrano
