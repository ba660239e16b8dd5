#pragma once
// The check: builds the real screen from the game folder on CEGUI's NullRenderer (headless,
// 800 x 600, so display pixels are design pixels) and gathers every problem.
#include "CheckOptions.h"
#include "Problem.h"

#include <string>

namespace screen_check {

// False, with the reason in `error`, when the check could not run at all.
bool CheckScreen(const CheckOptions& options, Problems& problems, std::string& error);

}  // namespace screen_check
