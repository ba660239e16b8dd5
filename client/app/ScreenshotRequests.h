#pragma once
// Screenshots on demand: F12 for a person, a request file for a script that drives the window.
#include <string>

class ScreenshotRequests {
public:
    explicit ScreenshotRequests(std::string requestFile) : m_requestFile(std::move(requestFile)) {}

    // The PNG path a script asked for (its request is then removed), or "".
    std::string TakeScriptRequest();
    // A fresh path under screenshots/ for the F12 key.
    std::string NextKeyPath();

private:
    std::string m_requestFile;
    int m_keyShots = 0;
};
