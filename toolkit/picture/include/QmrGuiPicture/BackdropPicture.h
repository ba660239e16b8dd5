#pragma once
// The picture the bars beside the design area show when the screen paints none for them: the
// background's colours without its shapes. A sparse grid of the background's pixels is averaged
// into a picture of 16 pixels along its longer side, blurred over about two of those pixels each
// way and darkened; drawn stretched to the window (the texture filter smooths it further), no
// edge of a letter, frame or star survives in it. It reads about 3,500 of the background's
// pixels, so it costs next to nothing beside the background's decode.
#include <vector>

namespace GUI {

struct BackdropPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;  // width x height pixels of R, G, B, A (255), rows top down
};

// From `width` x `height` pixels of 4 bytes (R, G, B, A; alpha is not read), rows top down. The
// result keeps the picture's shape to within one of its pixels; empty for an empty picture.
BackdropPicture MakeBackdropPicture(const unsigned char* rgba, int width, int height);

}  // namespace GUI
