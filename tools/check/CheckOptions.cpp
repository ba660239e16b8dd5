/*
 * Turns the command line into CheckOptions in one pass from left to right, then checks the rules
 * that span several arguments. An option that takes a value consumes the next argument; ParseSize
 * and ParseState convert theirs and leave their outputs alone on failure. Parsing stops at the
 * first error, so options may then be partly filled and only the error text is of use.
 */
#include "CheckOptions.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace screen_check {

namespace {

constexpr int kMaxSide = 8192;

bool ParseSize(const std::string& text, int& width, int& height) {
    int w = 0;
    int h = 0;
    char tail = 0;
    // The extra %c catches trailing text: "800x600" converts 2 items, "800x600px" converts 3 and
    // "800" only 1, so just the first is accepted.
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2) return false;
    if (w < 16 || h < 16 || w > kMaxSide || h > kMaxSide) return false;
    width = w;
    height = h;
    return true;
}

// The names match exactly, case included. A new state needs an entry here, in UsageText and in the
// error text of --state.
bool ParseState(const std::string& text, ScreenState& state) {
    static const struct {
        const char* name;
        ScreenState state;
    } kStates[] = {{"start", ScreenState::Start},
                   {"typed", ScreenState::Typed},
                   {"prompt", ScreenState::Prompt},
                   {"wait", ScreenState::Wait},
                   {"timeout", ScreenState::Timeout}};
    for (const auto& known : kStates) {
        if (text == known.name) {
            state = known.state;
            return true;
        }
    }
    return false;
}

}  // namespace

const char* UsageText() {
    return "usage: TevranoLoginCheck GAMEDIR [--json] [--look DIR] [--language LANG [--catalogs DIR]]\n"
           "       TevranoLoginCheck GAMEDIR --render OUT.png [--size WxH] [--state start|typed|prompt|wait|timeout]\n"
           "Checks the login screen's files in GAMEDIR (CLogin.ini, CLogonIni.ini, its picture,\n"
           "Background/login.jpg) by building the screen; exit 0 clean, 1 problems, 2 could not run.\n"
           "--render draws the screen as the game does into a PNG, at WxH (default 800x600).\n"
           "--language shows the screen's texts from that language's catalog (in DIR/LANG/LC_MESSAGES).\n";
}

bool ParseCheckOptions(int argc, char** argv, CheckOptions& options, std::string& error) {
    // The defaults cannot show whether an option was given, since --size 800x600 equals them, so
    // this is noted apart for the check at the end.
    bool sizeGiven = false;
    bool stateGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that needs a value but comes last matches no branch for it and ends as an
        // unexpected argument.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            // Help returns before the check for a game folder, so --help works alone.
            return true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--look" && hasValue) {
            options.lookDir = argv[++i];
        } else if (arg == "--language" && hasValue) {
            options.language = argv[++i];
        } else if (arg == "--catalogs" && hasValue) {
            options.catalogDir = argv[++i];
        } else if (arg == "--render" && hasValue) {
            options.renderPath = argv[++i];
        } else if (arg == "--size" && hasValue) {
            // The index has already moved to the value, so argv[i] in the message names the
            // rejected text.
            if (!ParseSize(argv[++i], options.width, options.height)) {
                error = std::string("--size wants WIDTHxHEIGHT, each 16 to 8192 pixels, not '") + argv[i] + "'";
                return false;
            }
            sizeGiven = true;
        } else if (arg == "--state" && hasValue) {
            if (!ParseState(argv[++i], options.state)) {
                error = std::string("--state wants start, typed, prompt, wait or timeout, not '") + argv[i] + "'";
                return false;
            }
            stateGiven = true;
        } else if (!arg.empty() && arg[0] != '-' && options.gameDir.empty()) {
            // Only the first bare argument becomes the game folder; a second one falls through to
            // the error.
            options.gameDir = std::string(arg);
        } else {
            error = "unexpected argument '" + std::string(arg) + "'";
            return false;
        }
    }
    if (options.gameDir.empty()) {
        error = "no game folder given";
        return false;
    }
    if ((sizeGiven || stateGiven) && options.renderPath.empty()) {
        error = "--size and --state go with --render OUT.png";
        return false;
    }
    return true;
}

}  // namespace screen_check
