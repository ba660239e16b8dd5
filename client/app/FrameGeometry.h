#pragma once
// What the GUI draws in a frame, window by window: the triangles of each window's geometry on
// the OGRE renderer, the pixels they fill (pixel centres inside a triangle and its clipping),
// and how many times each pixel of the display is filled over the frame (the overdraw). For the
// frame bench's profile: a software rasteriser's cost is mostly the pixels it fills.
#include <string>

namespace CEGUI {
class GUIContext;
}

// Writes the report of what `context` draws now to `path`: one line per window that draws,
// "window <name> <type> batches <n> triangles <n> pixels <n> [own-surface]", the composed quad
// of each window with its own surface as "surface <name> pixels <n>", then the totals: pixels
// filled in a frame, the display's pixels, their ratio (the overdraw factor) and how many of
// the display's pixels are filled 0, 1, 2, 3 and more times. A window on a surface of its own
// is counted where its pixels go: into its surface, filled only when its content changes
// ("redraw" lines), and the surface's quad every frame. The mouse pointer, which the context
// draws itself, is not counted. False when `path` cannot be written.
bool WriteFrameGeometry(const CEGUI::GUIContext& context, const std::string& path);
