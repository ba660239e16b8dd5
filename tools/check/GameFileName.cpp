/*
 * Backslashes become slashes first, so that a leading ".\" is stripped just like "./", even when
 * repeated.
 */
#include "GameFileName.h"

#include <algorithm>

namespace screen_check {

std::string GameFileName(const std::string& screenName) {
    std::string name = screenName;
    std::replace(name.begin(), name.end(), '\\', '/');
    while (name.rfind("./", 0) == 0) name.erase(0, 2);
    return name;
}

}  // namespace screen_check
