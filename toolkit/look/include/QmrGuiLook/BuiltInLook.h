#pragma once
// A copy of the toolkit's look (assets/gui) built into the library: the screen falls back to
// it when the game's scheme or looknfeel cannot be loaded, so the controls still exist and work.

namespace GUI {

// The looknfeel XML, as in QmrGui.looknfeel.
const char* BuiltInLookNFeel();
// The scheme XML, as in QmrGui.scheme without its looknfeel file (parse the looknfeel first).
const char* BuiltInScheme();

}  // namespace GUI
