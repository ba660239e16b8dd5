#pragma once
// The command line: TevranoLoginCheck GAMEDIR [--json] [--look DIR] [--language LANG [--catalogs DIR]]
//                                   [--render OUT.png [--size WxH] [--state STATE]]
#include <string>

namespace screen_check {

enum class ScreenState { Start, Typed, Prompt, Wait, Timeout };

struct CheckOptions {
    std::string gameDir;
    bool json = false;
    std::string lookDir;     // the folder of QmrGui.scheme; "" for the installed look
    std::string language;    // the screen's texts in this language; "" for the Chinese texts
    std::string catalogDir;  // the catalogs' folder; "" for the installed ones
    std::string renderPath;  // "" to check, else the PNG to render into
    int width = 800;
    int height = 600;
    ScreenState state = ScreenState::Start;
    bool help = false;  // --help: print the usage and stop
};

// False, with a message for the user in `error`, when the arguments make no sense.
bool ParseCheckOptions(int argc, char** argv, CheckOptions& options, std::string& error);

const char* UsageText();

}  // namespace screen_check
