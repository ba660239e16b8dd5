#pragma once
// Where the login screen's controls are, read from the game folder's CLogin.ini the way the
// toolkit reads it ("x,y,width,height" in the 800 x 600 design; the test window is 800 x 600).
#include "Picture.h"

#include <string>

namespace client_test {

// The region of "Logon" entry `key`; width 0 when it is missing or unreadable.
Region Placement(const std::string& loginIni, const char16_t* key);
// A value of CLogin.ini, as the game reads it.
std::string IniValue(const std::string& loginIni, const char16_t* section, const char16_t* key);

}  // namespace client_test
