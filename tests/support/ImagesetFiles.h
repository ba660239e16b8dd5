#pragma once
// An imageset as a screen's files hold it: its settings file, and the PNG picture it names.
#include "TempWorkingDir.h"

#include <string>

// Writes `iniText` to `iniPath` and a real `width` x `height` RGBA PNG to `picturePath` (both
// relative to `dir`, folders made as needed) whose bytes step by `step`, so that every image
// cut from it differs from its neighbours. False when the picture could not be written.
bool WriteImagesetFiles(const TempWorkingDir& dir, const std::string& iniPath, const std::string& iniText,
                        const std::string& picturePath, int width, int height, unsigned step);
