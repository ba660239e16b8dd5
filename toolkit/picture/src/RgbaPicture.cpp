/*
 * Frees the pixels and empties the picture, so a repeated release does nothing.
 */
#include <QmrGuiPicture/RgbaPicture.h>

#include <new>

namespace GUI {

void ReleasePicture(RgbaPicture& picture) {
    ::operator delete(picture.pixels);
    picture = RgbaPicture{};
}

}  // namespace GUI
