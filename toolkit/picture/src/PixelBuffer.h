#pragma once
// Allocation of a decoded picture's pixels, the one way the decoders get their buffers.
#include <QmrGuiPicture/RgbaPicture.h>

namespace GUI {

// An RgbaPicture with an uninitialised buffer for width x height pixels, or an empty one when
// the size is outside the limits (`failure` = kPictureTooLarge) or memory runs out
// (`failure` = kPictureOutOfMemory).
RgbaPicture AllocatePicture(int width, int height, int& failure);

// Sets `*out` to `failure` when `out` is given, and hands back `picture` unchanged.
RgbaPicture ReportPicture(RgbaPicture picture, int failure, int* out);

}  // namespace GUI
