#include "VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace screen_check {

namespace {

constexpr int kStartTimeoutMs = 10000;

bool XvfbInstalled() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/Xvfb";
        if (end > start && ::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

VirtualDisplay::~VirtualDisplay() {
    if (m_xvfb <= 0) return;
    ::kill(m_xvfb, SIGTERM);
    int status = 0;
    while (::waitpid(m_xvfb, &status, 0) < 0 && errno == EINTR) {}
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
    number.erase(std::remove_if(number.begin(), number.end(), [](char c) { return c < '0' || c > '9'; }), number.end());
    if (number.empty()) {
        error = "Xvfb did not start";
        return false;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

}  // namespace screen_check
