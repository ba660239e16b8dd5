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

}  // namespace GUI
