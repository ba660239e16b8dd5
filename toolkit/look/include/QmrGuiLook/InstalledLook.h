#pragma once
// The look and the default screen as `cmake --install` puts them: <datadir>/TevranoLogin/gui
// (QmrGui.scheme, QmrGui.looknfeel, QmrGui.font) and <datadir>/TevranoLogin/screen (CLogin.ini,
// CLogonIni.ini, the imageset picture, Background/login.jpg), and the message catalogs under
// <datadir>/locale. Found from the file the toolkit's code was loaded from, so a prefix that
// was moved whole still works.
#include <string>

namespace GUI {

// The look folder (<datadir>/TevranoLogin/gui), with a trailing '/', even when some of its files
// are missing; "" when the toolkit runs from a build tree or the data folder is not beside it.
const std::string& InstalledLookDir();
// The folder holding CLogin.ini, with a trailing '/'; "" when not installed.
const std::string& InstalledScreenDir();
// The installed message catalogs, <datadir>/locale/ (holding <language>/LC_MESSAGES/
// TevranoLogin.mo), with a trailing '/'; "" when the look is not installed beside the library
// or the folder is not there.
const std::string& InstalledLocaleDir();

}  // namespace GUI
