/*
 * Socket start-up succeeds when a stream socket can be opened for IPv4 or, failing that, IPv6; the
 * probe descriptor is closed again at once.
 */
#include <platform/AfxSocket.h>

#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr WORD kSocketVersion = 0x0202;  // 2.2, low byte major

bool CanOpenSocket(int family) {
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}
}  // namespace

BOOL AfxSocketInit(WSADATA* lpwsaData) {
    if (!CanOpenSocket(AF_INET) && !CanOpenSocket(AF_INET6)) return FALSE;
    if (lpwsaData) {
        lpwsaData->wVersion = kSocketVersion;
        lpwsaData->wHighVersion = kSocketVersion;
    }
    return TRUE;
}
