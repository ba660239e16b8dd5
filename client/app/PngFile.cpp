/*
 * Writes 8-bit RGB rows to a PNG file through libpng's simplified API, reporting failure both on
 * stderr and by returning false.
 */
#include "PngFile.h"

#include <png.h>

#include <cstring>
#include <iostream>

bool WriteRgbPng(const std::string& path, int width, int height, const unsigned char* rgb, std::size_t rowBytes) {
    png_image image;
    // libpng expects the structure zeroed, its internal pointer included, before the version is
    // set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    const bool written =
        png_image_write_to_file(&image, path.c_str(), 0, rgb, static_cast<png_int_32>(rowBytes), nullptr) != 0;
    if (!written) std::cerr << "[client] cannot write " << path << ": " << image.message << '\n';
    png_image_free(&image);
    return written;
}
