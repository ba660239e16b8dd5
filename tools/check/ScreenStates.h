#pragma once
// Bringing a built, shown screen into the state a picture is wanted of, through what a game and
// a player do: typing with the toolkit's input entry points, the screen's own operations, time
// passing on the toolkit's clock. Nothing is sent and nothing is written to the game folder.
#include "CheckOptions.h"

class CGuiLogin;

namespace screen_check {

// `width` x `height`: the display in pixels.
void EnterState(CGuiLogin& screen, ScreenState state, int width, int height);

// The mouse where the sample client's scripted run parks it before a picture: 10 pixels in
// from the lower right corner.
void ParkMouse(int width, int height);

}  // namespace screen_check
