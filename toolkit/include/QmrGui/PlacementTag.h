#pragma once
// Every control placed from a placement entry carries, as a CEGUI user string on its window,
// where that entry is: tools that look at a built screen (the screen checker) point a person
// at the line to change without reading the files a second way.
namespace GUI {

// User string kPlacementTag: "<file>\n<section>\n<key>\n<line>", the file as the screen names
// it, the line 1-based (0 when the entry is not in the file).
inline constexpr const char* kPlacementTag = "QmrGui/PlacementEntry";

}  // namespace GUI
