#pragma once
// Holds off the calling thread's cancellation for a short wait that must finish: joining a
// helper thread of ours, where a cancellation acted on would unwind out of a destructor or leave
// the helper running. The thread's own setting is back on leaving the scope.
#include <pthread.h>

class CancellationOff {
public:
    CancellationOff() { ::pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &m_nBefore); }
    ~CancellationOff() { ::pthread_setcancelstate(m_nBefore, nullptr); }
    CancellationOff(const CancellationOff&) = delete;
    CancellationOff& operator=(const CancellationOff&) = delete;

private:
    int m_nBefore = PTHREAD_CANCEL_ENABLE;
};
