#pragma once
// Reads a whole picture file into memory through the platform's regular-file read, refusing
// anything that is not a regular file or is larger than kMaxPictureFileBytes.
#include <platform/RegularFileRead.h>

#include <string>

namespace GUI {

// Returns kPictureDecoded with the bytes in `bytes`, or a PictureFailure code with `bytes`
// empty: kPictureTooLarge over the size limit, kPictureUnreadable for every other status and
// for an empty file. `fileStatus`, when given, receives the read's own status.
int ReadPictureFile(const std::string& posixPath, std::string& bytes, FileReadStatus* fileStatus = nullptr);

}  // namespace GUI
