// Feeds arbitrary bytes to the JPEG and PNG decoders and to the format choice. Whatever comes
// back must be a consistent picture: pixels exactly when both sides are positive and within the
// limits, every pixel byte readable.
#include <QmrGuiPicture/PictureDecoder.h>
#include <QmrGuiPicture/PictureLimits.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void CheckAndRelease(GUI::RgbaPicture picture, int failure) {
    if (picture.pixels == nullptr) {
        if (picture.width != 0 || picture.height != 0 || failure == GUI::kPictureDecoded) {
            std::abort();
        }
        return;
    }
    if (failure != GUI::kPictureDecoded || !GUI::PictureSizeAllowed(picture.width, picture.height)) {
        std::abort();
    }
    // Touch the whole buffer so the sanitizer sees any short allocation.
    const std::size_t bytes = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
    unsigned int sum = 0;
    for (std::size_t i = 0; i < bytes; i += 61) {
        sum += static_cast<unsigned char>(picture.pixels[i]);
    }
    sum += static_cast<unsigned char>(picture.pixels[bytes - 1]);
    volatile unsigned int sink = sum;
    (void)sink;
    GUI::ReleasePicture(picture);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int failure = 1;
    CheckAndRelease(GUI::DecodeJpeg(data, size, &failure), failure);
    failure = 1;
    CheckAndRelease(GUI::DecodePng(data, size, &failure), failure);
    failure = 1;
    CheckAndRelease(GUI::DecodePicture(data, size, &failure), failure);
    return 0;
}
