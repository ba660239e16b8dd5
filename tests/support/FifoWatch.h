#pragma once
// A FIFO at a path, and a watch that frees whoever blocks on it: if a reader is still stuck
// in open() or read() after a few seconds, the watch opens the FIFO for writing and closes
// it, so the test ends and can say that the code under test blocked.
#include <atomic>
#include <string>
#include <thread>

class FifoWatch {
public:
    explicit FifoWatch(std::string path);
    ~FifoWatch();
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    bool Created() const { return m_created; }
    // Ends the watch; true when it had to free a blocked reader.
    bool StopAndSayIfItBlocked();

private:
    void Watch();

    std::string m_path;
    bool m_created = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_freed{false};
    std::thread m_watcher;
};
