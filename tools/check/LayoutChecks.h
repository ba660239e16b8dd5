#pragma once
// Checks on the built screen itself: each control placed from an entry lies inside the
// 800 x 600 design and overlaps none of its siblings, and the background picture is 4:3. Reads
// the CEGUI window tree the toolkit built (with the toolkit's placement tags), so the entries
// are parsed once, by the toolkit.
#include "Problem.h"

namespace CEGUI {
class Window;
}

namespace screen_check {

// `root`: the GUI context's root window, on a display of 800 x 600 (design pixels).
Problems CheckLayout(CEGUI::Window* root);

}  // namespace screen_check
