#pragma once
// Fonts of the machine, found through fontconfig (the desktop's own font lookup), so no font
// folder is written in our files or code.
#include <string>

namespace GUI {

struct FontFile {
    std::string folder;  // with a trailing '/'
    std::string name;    // the file name inside the folder
    bool Found() const { return !name.empty(); }
};

// A font with Chinese glyphs, WenQuanYi Micro Hei when it is there; empty when fontconfig knows
// none. Looked up once per process.
const FontFile& SystemCjkFont();

}  // namespace GUI
