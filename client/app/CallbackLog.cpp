/*
 * Appends time-stamped lines to a log file and flushes each one, so that a reader sees it while
 * the program still runs.
 */
#include "CallbackLog.h"

#include <cstdio>

CallbackLog::CallbackLog(const std::string& path) {
    if (!path.empty()) m_file.open(path, std::ios::app);
}

void CallbackLog::Write(const std::string& line) {
    if (!m_file.is_open()) return;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%7.2f s] ", seconds);
    m_file << stamp << line << '\n' << std::flush;
}
