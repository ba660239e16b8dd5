/*
 * Maps a picture failure code to a fixed English phrase; these are string literals, so the caller
 * never frees them, and an unlisted code gets the default phrase, not null.
 */
#include <QmrGuiPicture/PictureFailure.h>

namespace GUI {

const char* DescribePictureFailure(int failure) {
    switch (failure) {
        case kPictureDecoded: return "decoded";
        case kPictureUnreadable: return "file missing, empty or unreadable";
        case kPictureUnknownFormat: return "neither JPEG nor PNG";
        case kPictureCorrupt: return "damaged or truncated picture data";
        case kPictureTooLarge: return "picture too large";
        case kPictureOutOfMemory: return "out of memory for the pixels";
        default: return "unknown picture failure";
    }
}

}  // namespace GUI
