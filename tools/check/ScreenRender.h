#pragma once
// The renderer: the real screen drawn as the sample client draws it (OGRE 1.12's OpenGL
// render system, CEGUI's OgreRenderer) in a window of the size asked for, on a virtual
// display, and saved as a PNG.
#include "CheckOptions.h"
#include "Problem.h"

#include <string>

namespace screen_check {

// False, with the reason in `error`, when no picture could be made. `problems` gets what the
// toolkit reported while building the screen.
bool RenderScreen(const CheckOptions& options, Problems& problems, std::string& error);

}  // namespace screen_check
