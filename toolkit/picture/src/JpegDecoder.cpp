// JPEG through libturbojpeg. A fresh handle per decode: a handle that has failed once is not
// trusted with the next picture.
#include "CmykToRgba.h"
#include "PixelBuffer.h"

#include <QmrGuiPicture/PictureDecoder.h>
#include <QmrGuiPicture/PictureLimits.h>

#include <turbojpeg.h>

namespace GUI {
namespace {

// Warnings (a truncated stream among them) fail the decode instead of yielding a partly grey
// picture; progressive pictures with an absurd number of scans are refused.
constexpr int kDecodeFlags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;

class DecompressHandle {
public:
    DecompressHandle() = default;
    ~DecompressHandle() {
        if (m_handle != nullptr) {
            tjDestroy(m_handle);
        }
    }
    DecompressHandle(const DecompressHandle&) = delete;
    DecompressHandle& operator=(const DecompressHandle&) = delete;

    tjhandle Get() const { return m_handle; }

private:
    tjhandle m_handle = tjInitDecompress();
};

bool IsCmyk(int colorspace) { return colorspace == TJCS_CMYK || colorspace == TJCS_YCCK; }

}  // namespace

RgbaPicture DecodeJpeg(const unsigned char* bytes, std::size_t size, int* failure) {
    if (bytes == nullptr || size == 0) {
        return ReportPicture({}, kPictureCorrupt, failure);
    }
    if (static_cast<unsigned long long>(size) > static_cast<unsigned long long>(kMaxPictureFileBytes)) {
        return ReportPicture({}, kPictureTooLarge, failure);
    }
    DecompressHandle handle;
    if (handle.Get() == nullptr) {
        return ReportPicture({}, kPictureOutOfMemory, failure);
    }
    const auto length = static_cast<unsigned long>(size);
    // A header cut short can "succeed" without filling anything in, so the outputs start
    // invalid and are checked as well as the result.
    int width = 0;
    int height = 0;
    int subsampling = -1;
    int colorspace = -1;
    if (tjDecompressHeader3(handle.Get(), bytes, length, &width, &height, &subsampling, &colorspace) != 0 ||
        width <= 0 || height <= 0 || subsampling < 0 || colorspace < 0) {
        return ReportPicture({}, kPictureCorrupt, failure);
    }
    int allocation = kPictureDecoded;
    RgbaPicture picture = AllocatePicture(width, height, allocation);
    if (picture.pixels == nullptr) {
        return ReportPicture({}, allocation, failure);
    }
    // CMYK cannot be converted to RGB by the library; it comes out as 4 bytes a pixel too and
    // is converted in place.
    const bool cmyk = IsCmyk(colorspace);
    auto* out = reinterpret_cast<unsigned char*>(picture.pixels);
    if (tjDecompress2(handle.Get(), bytes, length, out, width, 0, height, cmyk ? TJPF_CMYK : TJPF_RGBA, kDecodeFlags) !=
        0) {
        ReleasePicture(picture);
        return ReportPicture({}, kPictureCorrupt, failure);
    }
    if (cmyk) {
        ConvertCmykToRgbaInPlace(out, static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    }
    // libjpeg-turbo writes 255 into every alpha byte of TJPF_RGBA; the CMYK conversion does too.
    picture.opaque = true;
    return ReportPicture(picture, kPictureDecoded, failure);
}

}  // namespace GUI
