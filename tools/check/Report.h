#pragma once
// Writing the problems out: plain text for a person, JSON for tools and CI.
#include "Problem.h"

#include <ostream>

namespace screen_check {

// One block per problem: "file:line: problem", then found, expected and fix lines.
// Nothing at all when there are no problems.
void WriteText(std::ostream& out, const Problems& problems);
// {"problems": [{"file", "line", "kind", "problem", "found", "expected", "fix"}, ...]}
void WriteJson(std::ostream& out, const Problems& problems);

}  // namespace screen_check
