/*
 * Reads a picture file through ReadRegularFile and folds the read's status into a picture failure
 * code, while the caller can still ask for the status itself.
 */
#include "PictureFileReader.h"

#include <QmrGuiPicture/PictureFailure.h>
#include <QmrGuiPicture/PictureLimits.h>

namespace GUI {

int ReadPictureFile(const std::string& posixPath, std::string& bytes, FileReadStatus* fileStatus) {
    const FileReadStatus status = ReadRegularFile(posixPath, static_cast<std::size_t>(kMaxPictureFileBytes), bytes);
    if (fileStatus != nullptr) {
        *fileStatus = status;
    }
    if (status == FileReadStatus::TooLarge) {
        return kPictureTooLarge;
    }
    // A read that ends Ok without bytes counts as unreadable too.
    if (status != FileReadStatus::Ok || bytes.empty()) {
        bytes.clear();
        return kPictureUnreadable;
    }
    return kPictureDecoded;
}

}  // namespace GUI
