/*
 * Creates the pixel buffers that decoders fill and passes their results out, with failures told by
 * code, not by exception.
 */
#include "PixelBuffer.h"

#include <QmrGuiPicture/PictureFailure.h>
#include <QmrGuiPicture/PictureLimits.h>

#include <cstddef>
#include <new>

namespace GUI {

RgbaPicture AllocatePicture(int width, int height, int& failure) {
    if (!PictureSizeAllowed(width, height)) {
        failure = kPictureTooLarge;
        return {};
    }
    // The limit check above has ruled out zero and negative sides, which these casts would turn
    // into huge sizes; 100 x 50 gives 20000 bytes.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    RgbaPicture picture;
    picture.pixels = static_cast<char*>(::operator new(bytes, std::nothrow));
    if (picture.pixels == nullptr) {
        failure = kPictureOutOfMemory;
        return {};
    }
    picture.width = width;
    picture.height = height;
    failure = kPictureDecoded;
    return picture;
}

RgbaPicture ReportPicture(RgbaPicture picture, int failure, int* out) {
    if (out != nullptr) {
        *out = failure;
    }
    return picture;
}

}  // namespace GUI
