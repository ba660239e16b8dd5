/*
 * Forks a child that takes an exclusive flock and keeps it until the parent closes a pipe. The
 * `ready` pipe brings back 'y' or 'n', so the constructor waits for the lock attempt to end. The
 * `release` pipe carries no data: its end of file tells the child to exit.
 */
#include "LockHoldingChild.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>

LockHoldingChild::LockHoldingChild(const std::string& lockFile) {
    int ready[2];
    int release[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return;
    if (::pipe2(release, O_CLOEXEC) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    m_pid = ::fork();
    if (m_pid == 0) {
        // Only calls that are safe after a fork of a process with threads.
        ::close(ready[0]);
        ::close(release[1]);
        const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        const char held = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
        if (::write(ready[1], &held, 1) != 1) ::_exit(2);
        char ignored = 0;
        while (::read(release[0], &ignored, 1) < 0 && errno == EINTR) {}
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    m_release = release[1];
    char held = 'n';
    if (m_pid > 0) {
        // A child that dies before answering gives end of file, and `held` stays 'n'.
        while (::read(ready[0], &held, 1) < 0 && errno == EINTR) {}
    }
    ::close(ready[0]);
    m_holding = held == 'y';
}

LockHoldingChild::~LockHoldingChild() { LetGo(); }

void LockHoldingChild::LetGo() {
    if (m_release >= 0) ::close(m_release);
    m_release = -1;
    if (m_pid > 0) {
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {}
    }
    // With the members reset, a second call does nothing.
    m_pid = -1;
    m_holding = false;
}
