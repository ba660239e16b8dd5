#pragma once
// A short text log of what the login screen asked of the game and what the game answered,
// for a person (or a test) to read afterwards. Never holds a password.
#include <chrono>
#include <fstream>
#include <string>

class CallbackLog {
public:
    // An empty path logs nothing. Lines are added to what the file holds.
    explicit CallbackLog(const std::string& path);

    void Write(const std::string& line);

private:
    std::ofstream m_file;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};
