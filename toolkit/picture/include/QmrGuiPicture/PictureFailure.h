#pragma once
// Why a picture was not decoded. The decoders report nothing themselves; the caller decides
// what to log.

namespace GUI {

enum PictureFailure : int {
    kPictureDecoded = 0,
    kPictureUnreadable = -1,     // no such file, not a regular file, unreadable, empty (see FileReadStatus)
    kPictureUnknownFormat = -2,  // neither a JPEG nor a PNG by its first bytes
    kPictureCorrupt = -3,        // damaged, truncated or unsupported data
    kPictureTooLarge = -4,       // dimensions, pixel bytes or file size beyond the limits
    kPictureOutOfMemory = -5,    // the pixel buffer could not be allocated
};

// A short English description of `failure`, for log lines.
const char* DescribePictureFailure(int failure);

}  // namespace GUI
