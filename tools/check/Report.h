#pragma once
// Writing the problems out: plain text for a person, JSON for tools and CI.
#include "Problem.h"

#include <ostream>
#include <string>
#include <string_view>

namespace screen_check {

// Text for a terminal, shown and never obeyed: control characters (C0, DEL, C1) become
// escapes ("\x1b", "\u009b", "\n") and each byte that is not UTF-8 "\xff", so a file name or an
// entry cannot move the cursor, clear the screen or set the window's title.
std::string Shown(std::string_view text);

// One block per problem: "file:line: problem", then found, expected and fix lines, each
// through Shown. Nothing at all when there are no problems.
void WriteText(std::ostream& out, const Problems& problems);
// {"problems": [{"file", "line", "kind", "problem", "found", "expected", "fix"}, ...]}
void WriteJson(std::ostream& out, const Problems& problems);

}  // namespace screen_check
