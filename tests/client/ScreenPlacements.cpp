/*
 * Looks up CLogin.ini values through the profile-string call and parses placements out of them.
 */
#include "ScreenPlacements.h"

#include <QmrIniProc/IniProc.h>
#include <platform/CString.h>

#include <cstdio>

namespace client_test {

std::string IniValue(const std::string& loginIni, const char16_t* section, const char16_t* key) {
    WCHAR buffer[300] = {};
    const CString file = CString::FromUtf8(loginIni);
    _GetPrivateProfileString(section, key, u"", buffer, 300, file.GetString());
    return CString(buffer).ToUtf8();
}

Region Placement(const std::string& loginIni, const char16_t* key) {
    Region region;
    const std::string entry = IniValue(loginIni, u"Logon", key);
    // All four numbers must parse: "10,20,30" yields 3, and the half-filled region is dropped for
    // a default one.
    if (std::sscanf(entry.c_str(), "%d,%d,%d,%d", &region.x, &region.y, &region.width, &region.height) != 4) return {};
    return region;
}

}  // namespace client_test
