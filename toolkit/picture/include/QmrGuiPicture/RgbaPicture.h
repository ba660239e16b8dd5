#pragma once
// A decoded picture: width x height pixels of 4 bytes (R, G, B, A), row after row with no gap.
// `pixels` comes from ::operator new(bytes, std::nothrow) and belongs to whoever received the
// picture, who frees it with the global ::operator delete. A failed decode is all nulls and zeros.

namespace GUI {

struct RgbaPicture {
    char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // True when every alpha byte is 255 by the way the picture was decoded (a JPEG; a PNG
    // without an alpha channel or transparency), so nobody needs to look at or set them.
    bool opaque = false;
};

// Frees the pixels (if any) and sets the picture back to empty.
void ReleasePicture(RgbaPicture& picture);

}  // namespace GUI
