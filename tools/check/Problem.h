#pragma once
// One problem of a game folder's screen files, as the checker reports it.
#include <string>
#include <vector>

namespace screen_check {

struct Problem {
    std::string file;      // relative to the game folder ("CLogin.ini"); "" when none applies
    int line = 0;          // 1-based; 0 when no line applies
    std::string kind;      // a short stable name ("entry-malformed", "overlap", ...)
    std::string problem;   // what is wrong, for a person
    std::string found;     // what was found ("" for nothing)
    std::string expected;  // what was expected
    std::string fix;       // one line: what to change
};

using Problems = std::vector<Problem>;

}  // namespace screen_check
