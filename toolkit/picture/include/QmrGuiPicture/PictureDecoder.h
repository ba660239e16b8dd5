#pragma once
// Decodes JPEG and PNG pictures into RGBA pixels (see RgbaPicture.h for the layout and who
// frees them). Every function returns an empty picture on failure and never throws, exits or
// allocates beyond PictureLimits.h; `failure`, when given, receives a PictureFailure code.
#include <QmrGuiPicture/PictureFailure.h>
#include <QmrGuiPicture/RgbaPicture.h>
#include <platform/RegularFileRead.h>

#include <cstddef>
#include <string>

namespace GUI {

// JPEG bytes: colour, grayscale and CMYK pictures all come out RGBA with alpha 255 (`opaque`).
// A truncated or otherwise damaged stream fails, even where the library could show part of it.
RgbaPicture DecodeJpeg(const unsigned char* bytes, std::size_t size, int* failure = nullptr);
// PNG bytes, any colour type and depth, converted to 8-bit RGBA keeping the alpha; `opaque`
// when the picture has neither an alpha channel nor transparency.
RgbaPicture DecodePng(const unsigned char* bytes, std::size_t size, int* failure = nullptr);
// JPEG or PNG, chosen by the leading bytes (JPEG FF D8 FF, PNG signature), not by a name.
RgbaPicture DecodePicture(const unsigned char* bytes, std::size_t size, int* failure = nullptr);
// The file at `posixPath` (relative paths resolve against the current directory). Only a
// regular file is read (a FIFO or device never blocks); `fileStatus`, when given, says how
// reading the file went (platform/RegularFileRead.h: Ok, Missing, NotRegularFile, Unreadable,
// TooLarge), which tells apart the causes behind kPictureUnreadable.
RgbaPicture DecodePictureFile(const std::string& posixPath, int* failure = nullptr,
                              FileReadStatus* fileStatus = nullptr);

}  // namespace GUI
