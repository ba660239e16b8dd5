#pragma once
// The largest pictures the decoder accepts. Checked against the header before any pixel buffer
// is allocated, so a file that claims an absurd size costs nothing.
#include <cstdint>

namespace GUI {

inline constexpr std::int64_t kMaxPictureSide = 16384;                        // pixels
inline constexpr std::int64_t kMaxPictureBytes = std::int64_t{256} << 20;     // decoded RGBA
inline constexpr std::int64_t kMaxPictureFileBytes = std::int64_t{64} << 20;  // file read

// True when width x height RGBA pixels are within the limits; zero or negative sides are not.
bool PictureSizeAllowed(std::int64_t width, std::int64_t height);

}  // namespace GUI
