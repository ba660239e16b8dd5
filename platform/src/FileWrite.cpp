/*
 * Loops over write until the buffer is out or an error ends it, with SIGXFSZ blocked on the
 * calling thread by a scope object. That object must exist before the first write, and its
 * destructor takes back a signal the writes raised before it restores the mask.
 */
#include <platform/FileWrite.h>

#include <pthread.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <ctime>

namespace {

bool IsPending(int signal) {
    sigset_t pending;
    sigemptyset(&pending);
    return ::sigpending(&pending) == 0 && sigismember(&pending, signal) == 1;
}

// Blocks SIGXFSZ on this thread for its lifetime; a SIGXFSZ raised meanwhile (and not pending
// before) is consumed so that restoring the mask does not deliver it.
class FileSizeSignalBlock {
public:
    FileSizeSignalBlock() {
        sigset_t block;
        sigemptyset(&block);
        sigaddset(&block, SIGXFSZ);
        m_blocked = ::pthread_sigmask(SIG_BLOCK, &block, &m_previous) == 0;
        // Asked only once the signal is blocked; one pending already is not ours and stays
        // pending.
        m_wasPending = m_blocked && IsPending(SIGXFSZ);
    }
    ~FileSizeSignalBlock() {
        // With no mask saved there is nothing to restore.
        if (!m_blocked) return;
        if (!m_wasPending && IsPending(SIGXFSZ)) {
            sigset_t only;
            sigemptyset(&only);
            sigaddset(&only, SIGXFSZ);
            const timespec noWait{0, 0};
            // The zero timeout makes this a poll, so it cannot hang if the signal is already gone.
            while (::sigtimedwait(&only, nullptr, &noWait) < 0 && errno == EINTR) {}
        }
        ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    FileSizeSignalBlock(const FileSizeSignalBlock&) = delete;
    FileSizeSignalBlock& operator=(const FileSizeSignalBlock&) = delete;

private:
    sigset_t m_previous{};
    bool m_blocked = false;
    bool m_wasPending = false;
};

}  // namespace

int WriteAllBytes(int fd, const void* data, std::size_t size) {
    const int savedErrno = errno;
    const FileSizeSignalBlock block;
    const char* next = static_cast<const char*>(data);
    int result = 0;
    while (size > 0) {
        const ssize_t written = ::write(fd, next, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            result = errno;
            break;
        }
        // No progress and no errno: EIO ends a loop that could otherwise spin forever.
        if (written == 0) {
            result = EIO;
            break;
        }
        // After a short write of 4 out of 10 bytes, the next pass writes the remaining 6.
        next += written;
        size -= static_cast<std::size_t>(written);
    }
    errno = savedErrno;
    return result;
}
