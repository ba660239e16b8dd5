#include <QmrGuiPicture/PictureLimits.h>

namespace GUI {

bool PictureSizeAllowed(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        return false;
    }
    // Both sides are at most 2^14 here, so the product cannot overflow 64 bits.
    return width * height * 4 <= kMaxPictureBytes;
}

}  // namespace GUI
