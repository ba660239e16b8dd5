#pragma once
// The "Logon" imageset picture: the three buttons with their captions and the two states of
// the remember-name check box, packed into one PNG with alpha. Painted at `scale` times the size
// the design gives each control, so a window larger than the design still draws them sharp (the
// toolkit stretches each image over its control; CLogin.ini's placements stay as they are).
#include "Canvas.h"
#include "TextPainter.h"

#include <string>
#include <vector>

namespace tevrano::screen {

struct ImagesetEntry {
    std::string name;  // the image's name in the imageset, e.g. "EnterImage"
    Box area;          // where it lies in the picture, in the picture's units (Canvas::Scale pixels each)
};

struct Imageset {
    Canvas picture;
    std::vector<ImagesetEntry> images;
};

Imageset PaintImageset(TextPainter& text, int scale);

}  // namespace tevrano::screen
