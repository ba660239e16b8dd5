#pragma once
// The default login background: a dusk sky over layered mountains, the title, and a dark
// panel with the field labels around the boxes of ScreenLayout. Painted at `scale` times the
// 800 x 600 design (2: 1600 x 1200, sharp in a 1920 x 1080 window), in design coordinates.
#include "Canvas.h"
#include "TextPainter.h"

namespace tevrano::screen {

Canvas PaintBackground(TextPainter& text, int scale);

}  // namespace tevrano::screen
