#pragma once
// The "Logon" imageset picture: the three buttons with their captions and the two states of
// the remember-name check box, packed into one PNG with alpha.
#include "Canvas.h"
#include "TextPainter.h"

#include <string>
#include <vector>

namespace tevrano::screen {

struct ImagesetEntry {
    std::string name;  // the image's name in the imageset, e.g. "EnterImage"
    Box area;          // where it lies in the picture, in pixels
};

struct Imageset {
    Canvas picture;
    std::vector<ImagesetEntry> images;
};

Imageset PaintImageset(TextPainter& text);

}  // namespace tevrano::screen
