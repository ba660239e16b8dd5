// PNG: the common 8-bit RGB and RGBA pictures through the fast path (PngFastPath.h), all the
// others through libpng's simplified API: its own error handling stays inside libpng (no
// setjmp in our code), and it converts every colour type and depth to 8-bit RGBA.
#include "PixelBuffer.h"
#include "PngFastPath.h"

#include <QmrGuiPicture/PictureDecoder.h>
#include <QmrGuiPicture/PictureLimits.h>

#include <png.h>

namespace GUI {
namespace {

// png_image_free on every way out of a read.
class PngImageReader {
public:
    PngImageReader() { m_image.version = PNG_IMAGE_VERSION; }
    ~PngImageReader() { png_image_free(&m_image); }
    PngImageReader(const PngImageReader&) = delete;
    PngImageReader& operator=(const PngImageReader&) = delete;

    png_image& Image() { return m_image; }

private:
    png_image m_image{};
};

// The colour type in the header (byte 25: after the signature, the IHDR chunk's length, type,
// width, height and bit depth); -1 when the bytes are too short to hold it.
int HeaderColourType(const unsigned char* bytes, std::size_t size) { return size > 25 ? bytes[25] : -1; }

constexpr int kColourRgb = 2;

}  // namespace

RgbaPicture DecodePng(const unsigned char* bytes, std::size_t size, int* failure) {
    if (bytes == nullptr || size == 0) {
        return ReportPicture({}, kPictureCorrupt, failure);
    }
    if (static_cast<unsigned long long>(size) > static_cast<unsigned long long>(kMaxPictureFileBytes)) {
        return ReportPicture({}, kPictureTooLarge, failure);
    }
    RgbaPicture fast;
    switch (DecodePngFast(bytes, size, fast)) {
        case PngFastResult::Decoded:
            // The fast path takes RGB and RGBA without transparency; RGB rows come out with alpha 255.
            fast.opaque = HeaderColourType(bytes, size) == kColourRgb;
            return ReportPicture(fast, kPictureDecoded, failure);
        case PngFastResult::OutOfMemory: return ReportPicture({}, kPictureOutOfMemory, failure);
        case PngFastResult::NotHandled: break;
    }
    PngImageReader reader;
    png_image& image = reader.Image();
    if (png_image_begin_read_from_memory(&image, bytes, size) == 0) {
        return ReportPicture({}, kPictureCorrupt, failure);
    }
    // Reject by the header before allocating; sides above INT_MAX fail the limit check too.
    if (!PictureSizeAllowed(image.width, image.height)) {
        return ReportPicture({}, kPictureTooLarge, failure);
    }
    // The file's own format, as libpng read it: alpha from a channel or from transparency.
    const bool opaque = (image.format & PNG_FORMAT_FLAG_ALPHA) == 0;
    image.format = PNG_FORMAT_RGBA;
    int allocation = kPictureDecoded;
    RgbaPicture picture = AllocatePicture(static_cast<int>(image.width), static_cast<int>(image.height), allocation);
    if (picture.pixels == nullptr) {
        return ReportPicture({}, allocation, failure);
    }
    if (png_image_finish_read(&image, nullptr, picture.pixels, 0, nullptr) == 0) {
        ReleasePicture(picture);
        return ReportPicture({}, kPictureCorrupt, failure);
    }
    picture.opaque = opaque;
    return ReportPicture(picture, kPictureDecoded, failure);
}

}  // namespace GUI
