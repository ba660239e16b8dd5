#pragma once
// Real pictures for the decoder tests, made with the real encoders.
#include <cstddef>
#include <string>
#include <vector>

namespace picture_fixtures {

// RGBA bytes of a width x height picture whose every pixel differs from its neighbours.
std::vector<unsigned char> Gradient(int width, int height);
// A JPEG written from single-channel gray or CMYK samples (libturbojpeg pixel format `format`).
std::string EncodeJpegFrom(const std::vector<unsigned char>& samples, int width, int height, int format);
// `jpeg` with the frame header (SOF0) claiming width x height; "" when it has no SOF0.
std::string WithJpegSize(std::string jpeg, int width, int height);
// `png` with the IHDR claiming width x height, its CRC recomputed so libpng reads the header.
std::string WithPngSize(std::string png, unsigned int width, unsigned int height);
// The first half of `bytes`.
std::string FirstHalf(const std::string& bytes);

}  // namespace picture_fixtures
