/*
 * Turns a request file's first line, or a key press, into the path for a picture.
 */
#include "ScreenshotRequests.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

std::string ScreenshotRequests::TakeScriptRequest() {
    if (m_requestFile.empty()) return {};
    std::ifstream in(m_requestFile);
    if (!in) return {};
    std::string target;
    std::getline(in, target);
    in.close();
    std::remove(m_requestFile.c_str());
    return target;
}

std::string ScreenshotRequests::NextKeyPath() {
    std::error_code error;
    std::filesystem::create_directories("screenshots", error);
    // Counting starts at 1 for each object, so a later run reuses earlier names.
    return "screenshots/screenshot-" + std::to_string(++m_keyShots) + ".png";
}
