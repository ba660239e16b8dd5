/*
 * Turns the command line into ClientOptions, one option at a time from left to right. --game-scene
 * stands alone, while the value options take the next argument, checked by a small reader where it
 * has to be a number, a size or a plugin name. The first argument that cannot be used ends the
 * parsing with a message and the usage text; fields set before it keep their new values.
 */
#include "ClientOptions.h"

#include <cctype>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace {

void PrintUsage() {
    std::cerr << "usage: TevranoSampleClient [--port N] [--gui-assets DIR] [--font-dir DIR] [--log-dir DIR]\n"
                 "                           [--render-system PLUGIN] [--size WxH] [--game-scene]\n"
                 "                           [--callback-log FILE] [--screenshot-request FILE] [--max-seconds N]\n"
                 "                           [--soak N [--soak-report FILE]] [--frame-bench N [--frame-report FILE]\n"
                 "                           [--frame-geometry FILE]]\n"
                 "Run it in the game folder: CLogin.ini, CLogonIni.ini and Background/login.jpg.\n"
                 "F12 saves a screenshot into screenshots/. --screenshot-request FILE: whenever FILE\n"
                 "appears, the client saves a screenshot to the PNG path written in it and removes FILE.\n"
                 "--game-scene: the game's world behind the screen, a bright colour that keeps changing and a\n"
                 "turning cube; screenshots name the colour in the callback log.\n"
                 "--soak N: builds, shows and releases the login screen N times, writes the memory after\n"
                 "each round to the --soak-report FILE (soak.txt) and stops. --frame-bench N: shows the screen,\n"
                 "renders N rounds of uncapped frames with and without the GUI, writes their times to the\n"
                 "--frame-report FILE (frames.txt) and stops; with --frame-geometry FILE, first writes there what\n"
                 "the GUI draws in a frame, window by window, and the pixels it fills (FrameGeometry.h).\n";
}

// The whole text has to be a number from 0 to maximum: "12x" leaves end on the x and fails, and
// empty text leaves end at the start. A NaN fails both comparisons. value is written even on
// failure, so the caller reads into a temporary.
bool ReadNumber(const char* text, double maximum, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && value >= 0.0 && value <= maximum;
}

// A plugin of OGRE's plugin folder, by name only ("RenderSystem_GL"): never a path.
bool RenderSystemName(std::string_view name) {
    // Position 0 makes rfind test the prefix only. The loop then lets through letters, digits and
    // underscores, which keeps out slashes and dots.
    if (name.rfind("RenderSystem_", 0) != 0 || name.size() > 64) return false;
    for (const char c : name) {
        // isalnum is undefined for most negative values, which a plain char can hold, hence the
        // cast.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

// "WxH", each side from 64 to 8192 pixels.
bool ReadSize(const char* text, int& width, int& height) {
    char* end = nullptr;
    const long w = std::strtol(text, &end, 10);
    if (end == text || *end != 'x') return false;
    const char* rest = end + 1;
    const long h = std::strtol(rest, &end, 10);
    // For "800x600" the first strtol stops at the x and the second at the terminator. The outputs
    // are written only after both sides pass, so a refused size leaves the earlier one in place.
    if (end == rest || *end != '\0' || w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

bool ParseClientOptions(int argc, char** argv, ClientOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--game-scene") {
            options.gameScene = true;
            continue;
        }
        if (option == "--help" || i + 1 >= argc) {
            if (option != "--help") std::cerr << "[client] " << option << " needs a value\n";
            PrintUsage();
            return false;
        }
        // The value is consumed whatever it looks like, even when it starts with two dashes.
        const char* value = argv[++i];
        double number = 0.0;
        // A known option whose value fails its check falls through the chain to the last branch,
        // so it is reported like an unknown one.
        if (option == "--port" && ReadNumber(value, 65535, number) && number >= 1) {
            options.serverPort = static_cast<unsigned short>(number);
        } else if (option == "--max-seconds" && ReadNumber(value, 86400, number)) {
            options.maxSeconds = number;
        } else if (option == "--soak" && ReadNumber(value, 100000, number) && number >= 1) {
            // The cast drops a fraction: 2.5 gives 2 cycles.
            options.soakCycles = static_cast<int>(number);
        } else if (option == "--soak-report") {
            options.soakReport = value;
        } else if (option == "--frame-bench" && ReadNumber(value, 100000, number) && number >= 4) {
            options.frameBenchRounds = static_cast<int>(number);
        } else if (option == "--frame-geometry") {
            options.frameGeometry = value;
        } else if (option == "--frame-report") {
            options.frameReport = value;
        } else if (option == "--size" && ReadSize(value, options.width, options.height)) {
            // read into options.width and options.height
        } else if (option == "--gui-assets") {
            options.guiAssetsDir = value;
        } else if (option == "--font-dir") {
            options.fontDir = value;
        } else if (option == "--render-system" && RenderSystemName(value)) {
            options.renderSystem = value;
        } else if (option == "--log-dir") {
            options.logDir = value;
        } else if (option == "--callback-log") {
            options.callbackLog = value;
        } else if (option == "--screenshot-request") {
            options.screenshotRequest = value;
        } else {
            std::cerr << "[client] cannot use " << option << ' ' << value << '\n';
            PrintUsage();
            return false;
        }
    }
    return true;
}
