#pragma once
// The default login background: a dusk sky over layered mountains, the title, and a dark
// panel with the field labels around the boxes of ScreenLayout.
#include "Canvas.h"
#include "TextPainter.h"

namespace tevrano::screen {

Canvas PaintBackground(TextPainter& text);

}  // namespace tevrano::screen
