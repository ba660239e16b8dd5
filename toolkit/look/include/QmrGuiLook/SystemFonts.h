#pragma once
// Fonts of the machine, found through fontconfig (the desktop's own font lookup), so no font
// folder is written in our files or code.
#include <string>

namespace GUI {

struct FontFile {
    std::string folder;    // with a trailing '/'
    std::string name;      // the file name inside the folder
    bool chinese = false;  // the font covers Chinese
    bool Found() const { return !name.empty(); }
};

// A font with Chinese glyphs, WenQuanYi Micro Hei when it is there; when fontconfig knows none,
// its default sans-serif font (chinese false: Chinese text cannot show); empty when it knows
// no font at all. Looked up once per process.
const FontFile& SystemCjkFont();

// Begins SystemCjkFont's lookup on a thread of its own (fontconfig reads its configuration and
// font caches first, several milliseconds), for a caller that will want the answer soon and has
// other work meanwhile; SystemCjkFont then waits for that answer. Does nothing once a lookup
// has begun or been answered, or when no thread can be had. EndSystemCjkFontLookup waits for a
// lookup so begun and keeps its answer for SystemCjkFont: whoever begins one ends it before
// handing control back to the game, so no thread of ours runs behind the game's back. Neither
// throws.
void BeginSystemCjkFontLookup() noexcept;
void EndSystemCjkFontLookup() noexcept;

}  // namespace GUI
