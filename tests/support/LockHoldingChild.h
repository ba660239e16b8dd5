#pragma once
// A child process holding the exclusive flock of a lock file, as a stopped or hung writer of a
// settings file does, until it is told to let go.
#include <sys/types.h>

#include <string>

class LockHoldingChild {
public:
    // Returns once the child holds the lock of `lockFile` (created when missing).
    explicit LockHoldingChild(const std::string& lockFile);
    // Lets go, if not done yet.
    ~LockHoldingChild();
    LockHoldingChild(const LockHoldingChild&) = delete;
    LockHoldingChild& operator=(const LockHoldingChild&) = delete;

    // Whether the child took the lock.
    bool Holding() const { return m_holding; }
    // The child lets go of the lock and ends; returns once it has ended.
    void LetGo();

private:
    pid_t m_pid = -1;
    int m_release = -1;  // closing it tells the child to let go
    bool m_holding = false;
};
