/*
 * Runs a private Xvfb as a child process and points $DISPLAY at it, or keeps the desktop's
 * $DISPLAY when the PATH holds no Xvfb. Start forks the server and reads the display number it
 * chose from a pipe. The child's pid in m_xvfb links the two halves: Start sets it, and Stop
 * signals and reaps that process, both after a failed start and from the destructor. Stop leaves
 * $DISPLAY as it is, so the object has to outlive whatever draws on the display.
 */
#include "VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace screen_check {

namespace {

constexpr int kStartTimeoutMs = 10000;
// How long Xvfb has to end after SIGTERM before it is killed.
constexpr auto kStopGrace = std::chrono::seconds(2);
constexpr auto kStopPoll = std::chrono::milliseconds(10);

// Whether `child` has ended and been reaped.
bool Reaped(pid_t child) {
    int status = 0;
    pid_t done = 0;
    do {
        done = ::waitpid(child, &status, WNOHANG);
    } while (done < 0 && errno == EINTR);
    // With WNOHANG, 0 means the child is still running. ECHILD means there is no such child left
    // to wait for, which counts as ended; otherwise Stop would use up its grace time on it.
    return done == child || (done < 0 && errno == ECHILD);
}

bool XvfbInstalled() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // "/usr/bin:/bin" gives "/usr/bin/Xvfb", then "/bin/Xvfb"; start is then 14, past the length
    // of 13, and the loop ends. Empty entries are skipped.
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/Xvfb";
        if (end > start && ::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

VirtualDisplay::~VirtualDisplay() { Stop(); }

bool VirtualDisplay::Stop() {
    if (m_xvfb <= 0) return true;
    const pid_t child = m_xvfb;
    // Cleared first, so a second call, such as the destructor's after a failed start, does
    // nothing.
    m_xvfb = -1;
    ::kill(child, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
    while (!Reaped(child)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            // It ignores SIGTERM or hangs: it goes all the same, and is reaped.
            ::kill(child, SIGKILL);
            int status = 0;
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
            return false;
        }
        std::this_thread::sleep_for(kStopPoll);
    }
    return true;
}

bool VirtualDisplay::Start(int width, int height, std::string& error) {
    if (!XvfbInstalled()) {
        const char* display = std::getenv("DISPLAY");
        if (display && *display) return true;
        error = "no X display and no Xvfb: install xvfb (scripts/install-deps.sh) or set DISPLAY";
        return false;
    }
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe for Xvfb: ") + std::strerror(errno);
        return false;
    }
    // Never below 1024x768: a wanted 800x600 gives "1024x768x24".
    const std::string screen =
        std::to_string(std::max(width, 1024)) + "x" + std::to_string(std::max(height, 768)) + "x24";
    const pid_t child = ::fork();
    if (child < 0) {
        error = std::string("cannot start Xvfb: ") + std::strerror(errno);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return false;
    }
    if (child == 0) {
        // Xvfb chooses a free display itself and writes its number to the pipe: no race with
        // other X servers on this machine.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives a checker that died
        // If the checker died before prctl took effect, no signal will come; a parent of 1 shows
        // that.
        if (::getppid() == 1) ::_exit(127);
        const int fd = ::dup(pipeFds[1]);  // without close-on-exec
        const int quiet = ::open("/dev/null", O_RDWR);
        if (quiet >= 0) {
            ::dup2(quiet, STDIN_FILENO);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
        }
        const std::string fdText = std::to_string(fd);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Stored before the wait, so that Stop can reach the child if no number comes. The parent's
    // write end must be closed too, or read would not see end of file when Xvfb exits.
    m_xvfb = child;
    ::close(pipeFds[1]);
    std::string number;
    pollfd waiting{pipeFds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && ::poll(&waiting, 1, kStartTimeoutMs) > 0) {
        char buffer[32];
        const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        number.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeFds[0]);
    // "99\n" becomes "99", and $DISPLAY ":99".
    number.erase(std::remove_if(number.begin(), number.end(), [](char c) { return c < '0' || c > '9'; }), number.end());
    if (number.empty()) {
        error = "Xvfb did not start: it gave no display number within " + std::to_string(kStartTimeoutMs / 1000) +
                " seconds";
        if (!Stop()) error += ", and it had to be killed: it did not end on SIGTERM";
        return false;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

}  // namespace screen_check
