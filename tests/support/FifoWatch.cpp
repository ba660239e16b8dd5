#include "FifoWatch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

namespace {
constexpr auto kPatience = std::chrono::seconds(5);
constexpr auto kStep = std::chrono::milliseconds(10);
}  // namespace

FifoWatch::FifoWatch(std::string path) : m_path(std::move(path)) {
    m_created = ::mkfifo(m_path.c_str(), 0666) == 0;
    if (m_created) m_watcher = std::thread(&FifoWatch::Watch, this);
}

FifoWatch::~FifoWatch() { StopAndSayIfItBlocked(); }

bool FifoWatch::StopAndSayIfItBlocked() {
    m_stop = true;
    if (m_watcher.joinable()) m_watcher.join();
    return m_freed;
}

void FifoWatch::Watch() {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!m_stop && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(kStep);
    // Past the patience, keep freeing readers until the test stops the watch. A non-blocking
    // open for writing succeeds only while someone has the FIFO open for reading.
    while (!m_stop) {
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            m_freed = true;
            ::close(fd);
        }
        std::this_thread::sleep_for(kStep);
    }
}
