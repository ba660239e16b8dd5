#pragma once
// Writes a picture the game has in memory as a PNG file.
#include <cstddef>
#include <string>

// `rgb`: `height` rows of `width` pixels, three bytes each (red, green, blue), `rowBytes` apart.
// False, after saying why on stderr, when the file cannot be written.
bool WriteRgbPng(const std::string& path, int width, int height, const unsigned char* rgb, std::size_t rowBytes);
