#pragma once
// A file as the screen names it (".\Background\login.jpg") shown as a person finds it in the
// game folder ("Background/login.jpg").
#include <string>

namespace screen_check {

std::string GameFileName(const std::string& screenName);

}  // namespace screen_check
