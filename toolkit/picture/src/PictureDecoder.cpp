// Chooses the decoder by the picture's first bytes and reads picture files.
#include "PictureFileReader.h"
#include "PixelBuffer.h"

#include <QmrGuiPicture/PictureDecoder.h>
#include <platform/ForcedUnwind.h>

#include <cstring>
#include <string>

namespace GUI {
namespace {

constexpr unsigned char kJpegStart[] = {0xFF, 0xD8, 0xFF};
constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

template <std::size_t N>
bool StartsWith(const unsigned char* bytes, std::size_t size, const unsigned char (&prefix)[N]) {
    return size >= N && std::memcmp(bytes, prefix, N) == 0;
}

}  // namespace

RgbaPicture DecodePicture(const unsigned char* bytes, std::size_t size, int* failure) {
    if (bytes != nullptr && StartsWith(bytes, size, kJpegStart)) {
        return DecodeJpeg(bytes, size, failure);
    }
    if (bytes != nullptr && StartsWith(bytes, size, kPngSignature)) {
        return DecodePng(bytes, size, failure);
    }
    return ReportPicture({}, kPictureUnknownFormat, failure);
}

TEVRANO_CATCHES_FORCED_UNWIND
RgbaPicture DecodePictureFile(const std::string& posixPath, int* failure, FileReadStatus* fileStatus) {
    if (fileStatus != nullptr) {
        *fileStatus = FileReadStatus::Unreadable;
    }
    // The file's bytes are the only allocation here that can throw.
    try {
        std::string bytes;
        const int read = ReadPictureFile(posixPath, bytes, fileStatus);
        if (read != kPictureDecoded) {
            return ReportPicture({}, read, failure);
        }
        return DecodePicture(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), failure);
    } catch (const abi::__forced_unwind&) {
        throw;  // a thread being cancelled is not a failure to report
    } catch (...) {
        return ReportPicture({}, kPictureOutOfMemory, failure);
    }
}

}  // namespace GUI
