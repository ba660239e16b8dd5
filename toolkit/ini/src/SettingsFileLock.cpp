#include <QmrIniProcDetail/SettingsFileLock.h>

#include <QmrIniProcDetail/StaleTempFiles.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <ctime>

namespace IniProc {

namespace {

// A writer holds the lock for one read, change and rename of a small file: milliseconds. One
// that holds it far longer (stopped in a debugger, a hung disk) fails the other writes once
// their wait is over, instead of freezing their threads.
// A waiting writer tries again often: another writer that writes again and again lets go of
// the lock only for the moment between two of its writes, and a waiter that slept through
// every such moment would fail although the lock was free many times.
constexpr long kFirstPauseMicroseconds = 100;
constexpr long kLongestPauseMicroseconds = 1000;

long MonotonicMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void PauseMicroseconds(long microseconds) {
    timespec pause{0, microseconds * 1000};
    while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {}
}

// Opens (creating it when missing) the lock file. A lock file of another user that this one
// may only read still serves: flock needs no write access.
int OpenLockFile(const std::string& path) {
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0666);
    if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | flags);
    if (fd < 0) return -1;
    struct stat info {};
    const int error = ::fstat(fd, &info) != 0 ? errno : (S_ISREG(info.st_mode) ? 0 : EINVAL);
    if (error != 0) {
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace

std::string LockFilePath(const ReplaceTarget& target) { return target.directory + "/" + LockFileName(target.baseName); }

SettingsFileLock::SettingsFileLock(const ReplaceTarget& target, long waitMilliseconds) {
    m_fd = OpenLockFile(LockFilePath(target));
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    const long deadline = MonotonicMilliseconds() + waitMilliseconds;
    long pause = kFirstPauseMicroseconds;
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_result = kLocked;
            return;
        }
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            m_error = errno;
            return;
        }
        const long left = deadline - MonotonicMilliseconds();
        if (left <= 0) {
            m_result = kLockBusy;
            return;
        }
        PauseMicroseconds(pause < left * 1000 ? pause : left * 1000);
        pause = pause * 2 < kLongestPauseMicroseconds ? pause * 2 : kLongestPauseMicroseconds;
    }
}

SettingsFileLock::~SettingsFileLock() {
    // Closing the descriptor releases the lock.
    if (m_fd >= 0) ::close(m_fd);
}

}  // namespace IniProc
