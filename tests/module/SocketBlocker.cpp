// Preloaded into a child process (LD_PRELOAD) to take the socket layer away for real: every
// socket() fails as it does where the process may not create sockets.
#include <cerrno>

extern "C" __attribute__((visibility("default"))) int socket(int /*domain*/, int /*type*/, int /*protocol*/) {
    errno = EACCES;
    return -1;
}
