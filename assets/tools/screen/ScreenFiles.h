#pragma once
// The two settings files of the default screen.
#include "ImagesetPainter.h"

#include <string>

namespace tevrano::screen {

// CLogin.ini: the click sound, the remembered name (none yet) and the control placements.
std::string LoginIniText();
// CLogonIni.ini: the "Logon" imageset, its picture and where each image lies in it.
std::string ImagesetIniText(const std::string& picturePath, const Imageset& imageset);

}  // namespace tevrano::screen
