#pragma once
// The screen reads its files relative to the current directory (".\CLogin.ini"): while a
// ScopedWorkingDirectory lives, that is the game folder; the old one comes back afterwards.
#include <string>

namespace screen_check {

class ScopedWorkingDirectory {
public:
    explicit ScopedWorkingDirectory(const std::string& dir);
    ~ScopedWorkingDirectory();
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

    // False when `dir` could not be entered (the reason is in Error()).
    bool Entered() const { return m_bEntered; }
    const std::string& Error() const { return m_error; }

private:
    int m_previous = -1;  // a descriptor of the directory to come back to
    bool m_bEntered = false;
    std::string m_error;
};

}  // namespace screen_check
