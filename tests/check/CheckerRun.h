#pragma once
// Runs the installed-style checker program on a game folder, as an artist or CI would, and
// keeps what it printed and its exit status.
#include <string>
#include <vector>

namespace check_test {

struct CheckerRun {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string out;  // standard output
    std::string err;  // standard error
};

CheckerRun RunChecker(const std::vector<std::string>& arguments);

// A copy of the default screen (assets/screen) in a fresh folder under `parent`.
std::string CopyDefaultScreen(const std::string& parent);

}  // namespace check_test
